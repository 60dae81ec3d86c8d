/*
 * Tears down the account's local state step by step and ends by loading the base scene. A logout
 * first drops the saved credentials, then runs the same path as a restart, which clears the
 * analytics user id, the session and pending-result models and the server state, leaves the match
 * room and loads the scene.
 */
#include "game/backend/account/AccountSessionExitFlow.h"

#include "engine/device/DataFolder.h"
#include "engine/scene/SceneManager.h"
#include "game/backend/Cavrix.h"
#include "game/backend/account/ServerMy.h"
#include "game/backend/account/SessionTokenStore.h"
#include "game/core/Crypto.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/matchmaking/PhotonMatchSession.h"
#include "game/player/UserDataManager.h"
#include "game/player/journals/UserNetworkSessionModel.h"
#include "game/player/journals/UserPendingResultModel.h"
#include "game/services/analytics/IAnalyticsSdk.h"

namespace Morvane::Template {

AccountSessionExitFlow::AccountSessionExitFlow(Engine::Ref<IPlatformAuthService> platformAuthService)
    : _platformAuthService(std::move(platformAuthService))
{
}

Engine::Task<> AccountSessionExitFlow::LogoutToSplashAsync()
{
    // Credentials go before the restart part, since the base scene loaded at its end would
    // otherwise find a token and log in again.
    SessionTokenStore().Clear();
    // The token's copy and the backend session would otherwise outlive the logout.
    Crypto::DeleteKey("LAST_LOGIN_TOKEN");
    Crypto::Save();
    Cavrix::Logout();
    // The platform service is optional; without one the logout only skips the platform sign-out.
    if (_platformAuthService)
        _platformAuthService->SignOut();
    co_await RestartToSplashAsync();
}

Engine::Task<> AccountSessionExitFlow::RestartToSplashAsync()
{
    auto& locator = GlobalServiceLocator::Instance();
    // Each service is looked up with Has before Get, so a restart also works when one was not
    // registered.
    if (const auto attribution = locator.Has<ISingularService>() ? locator.Get<ISingularService>() : nullptr)
        attribution->ClearUserId();
    auto& preferences = Engine::DataFolder::Current().Preferences();
    preferences.DeleteKey(PendingRestartPrefsKey);
    preferences.Save();
    if (const auto userData = locator.Has<UserDataManager>() ? locator.Get<UserDataManager>() : nullptr) {
        if (const auto session = userData->UserNetworkSessionModel())
            session->Clear();
        if (const auto pending = userData->UserPendingResultModel())
            pending->Clear();
    }
    ServerMy::Init();
    // Held so that the room's client outlives the disconnection even when another flow clears the holder.
    if (const Engine::Owned<Relay::RelayClient> client { PhotonMatchSession::Client().TryGet() }) {
        try {
            co_await client->DisconnectAsync();
        } catch (...) {
            // Leaving the room is best effort: the start-up that follows connects anew.
        }
    }
    // Reached after a failed disconnection too, so the next start does not find the old client in
    // the holder.
    PhotonMatchSession::Clear();
    co_await Engine::SceneManager::LoadAsync(BaseSceneName, Engine::LoadMode::Single);
}

} // namespace Morvane::Template

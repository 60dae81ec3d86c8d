#include "game/backend/account/AccountSessionExitFlow.h"

#include "engine/device/DataFolder.h"
#include "engine/scene/SceneManager.h"
#include "game/backend/Cavrix.h"
#include "game/backend/account/ServerMy.h"
#include "game/backend/account/SessionTokenStore.h"
#include "game/core/Crypto.h"

namespace Morvane::Template {

AccountSessionExitFlow::AccountSessionExitFlow(Engine::Ref<IPlatformAuthService> platformAuthService)
    : _platformAuthService(std::move(platformAuthService))
{
}

Engine::Task<> AccountSessionExitFlow::LogoutToSplashAsync()
{
    SessionTokenStore().Clear();
    // The token's copy and the backend session would otherwise outlive the logout.
    Crypto::DeleteKey("LAST_LOGIN_TOKEN");
    Crypto::Save();
    Cavrix::Logout();
    if (_platformAuthService)
        _platformAuthService->SignOut();
    co_await RestartToSplashAsync();
}

Engine::Task<> AccountSessionExitFlow::RestartToSplashAsync()
{
    auto& preferences = Engine::DataFolder::Current().Preferences();
    preferences.DeleteKey(PendingRestartPrefsKey);
    preferences.Save();
    ServerMy::Init();
    co_await Engine::SceneManager::LoadAsync(BaseSceneName, Engine::LoadMode::Single);
}

} // namespace Morvane::Template

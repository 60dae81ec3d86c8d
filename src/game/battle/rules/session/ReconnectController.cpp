#include "game/battle/rules/session/ReconnectController.h"

#include "engine/audio/AudioSystem.h"
#include "engine/base/Time.h"
#include "engine/base/Waits.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneManager.h"
#include "game/battle/rules/QuantumViewFrame.h"
#include "game/battle/rules/match/MatchSessionType.h"
#include "game/battle/rules/session/MatchPhaseTracker.h"
#include "game/core/channels/NetworkLifecycleEventChannel.h"
#include "game/core/channels/PopupEventChannel.h"
#include "game/core/channels/SceneEventChannel.h"
#include "game/core/events/EventHub.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/matchmaking/PhotonMatchSession.h"
#include "game/player/UserDataManager.h"
#include "game/player/journals/UserNetworkSessionModel.h"
#include "game/ui/toolkit/popup/ActivePopupRegistry.h"
#include "game/ui/toolkit/popup/PopupBase.h"
#include "lockstep/Runner.h"
#include "relay/RelayClient.h"

#include <algorithm>
#include <vector>

namespace Morvane::Template {
REGISTER_COMPONENT(ReconnectController);

namespace {

/// Rebuilds the whole game from the base scene. Its composition root and the singletons on it give way to ones
/// that still live (a second copy destroys its own node), so the base scene is loaded only once every scene is
/// gone: loaded beside the old ones, it would remove itself, and the old ones would then go too, leaving nothing.
/// What is kept across scenes stays, as it does over every scene change.
/// Runs on its own, as the scene of the controller that starts it goes with the rest.
Engine::Task<> RebuildFromBaseScene()
{
    co_await Engine::NextFrame();
    // A component that asks for a singleton while its scene goes makes a new one in a scene of its own, which
    // would again outlive the base scene's: those go as well, a few rounds at most.
    const Engine::Scene* kept = &Engine::SceneManager::KeepAcrossScenes();
    for (int round = 0; round < 3; ++round) {
        std::vector<Engine::Ref<Engine::Scene>> scenes = Engine::SceneManager::Scenes();
        std::erase_if(scenes, [kept](const Engine::Ref<Engine::Scene>& scene) { return !scene || scene.Get() == kept; });
        if (scenes.empty())
            break;
        for (auto scene = scenes.rbegin(); scene != scenes.rend(); ++scene)
            if (*scene)
                co_await Engine::SceneManager::UnloadAsync(*scene);
    }
    co_await Engine::SceneManager::LoadAsync(ReconnectController::BASE_SCENE_NAME, Engine::LoadMode::Single);
}

} // namespace

void ReconnectController::OnCreate()
{
    // A frozen battle never survives into a new scene.
    s_isRestartInProgress = false;
    Engine::AudioSystem::Instance().SetPaused(false);
    if (Engine::Time::TimeScale() == 0)
        Engine::Time::SetTimeScale(1);
    if (const Engine::Ref<EventHub> hub = EventHub::Instance()) {
        _channel = hub->GetEvent<NetworkLifecycleEventChannel>();
        _popupChannel = hub->GetEvent<PopupEventChannel>();
        _sceneEventChannel = hub->GetEvent<SceneEventChannel>();
    }
}

void ReconnectController::OnEnable()
{
    if (!_channel)
        return;
    _channel->OnLocalDisconnected.Subscribe(this, &ReconnectController::HandleLocalDisconnected);
    _channel->OnReconnectConfirmed.Subscribe(this, &ReconnectController::HandleReconnectConfirmed);
    _channel->OnReturnToLobbyRequested.Subscribe(this, &ReconnectController::HandleReturnToLobbyRequested);
}

void ReconnectController::OnDisable()
{
    if (!_channel)
        return;
    _channel->OnLocalDisconnected.Unsubscribe(this, &ReconnectController::HandleLocalDisconnected);
    _channel->OnReconnectConfirmed.Unsubscribe(this, &ReconnectController::HandleReconnectConfirmed);
    _channel->OnReturnToLobbyRequested.Unsubscribe(this, &ReconnectController::HandleReturnToLobbyRequested);
}

void ReconnectController::HandleLocalDisconnected(Relay::DisconnectCause)
{
    const EMatchPhase phase = MatchPhaseTracker::Current();
    if (phase != EMatchPhase::SceneLoading && phase != EMatchPhase::Gameplay)
        return;
    if (MatchSessionType::IsLocalSession() || s_isRestartInProgress || _isReconnectFlowActive)
        return;
    s_isRestartInProgress = true;
    _isReconnectFlowActive = true;
    if (const auto data = GlobalServiceLocator::Instance().Get<UserDataManager>())
        if (const auto session = data->UserNetworkSessionModel())
            session->MarkDisconnected();
    Engine::AudioSystem::Instance().SetPaused(true);
    Engine::Time::SetTimeScale(0);
    if (_popupChannel)
        _popupChannel->RequestPopupOpen(EPopupType::Popup_PhotonReconnect);
    RestartWhenPopupMissing().Forget();
}

Engine::Task<> ReconnectController::RestartWhenPopupMissing()
{
    if (!co_await Engine::DelayUnscaled(POPUP_CHECK_DELAY_SECONDS, DestroyToken()).SuppressCancellation())
        co_return;
    if (_isRestartExecuted || !_isReconnectFlowActive)
        co_return;
    ActivePopupRegistry::CleanupStale();
    const auto& shown = ActivePopupRegistry::Active();
    const bool popupShown = std::any_of(shown.begin(), shown.end(), [](const Engine::Ref<PopupBase>& popup) {
        return popup && popup->PopupType == EPopupType::Popup_PhotonReconnect;
    });
    if (popupShown)
        co_return;
    // The popup failed to appear: the game must not stay frozen.
    _isRestartExecuted = true;
    Restart(false);
}

void ReconnectController::HandleReconnectConfirmed()
{
    if (!_isReconnectFlowActive || _isRestartExecuted)
        return;
    _isRestartExecuted = true;
    Restart(false);
}

void ReconnectController::HandleReturnToLobbyRequested()
{
    if (_isRestartExecuted)
        return;
    _isRestartExecuted = true;
    _isReconnectFlowActive = false;
    s_isRestartInProgress = true;
    Restart(true);
}

void ReconnectController::Restart(bool toLobby)
{
    if (Lockstep::Runner* game = QuantumViewFrame::RunningGame()) {
        try {
            game->Shutdown();
        } catch (const std::exception&) {
        }
    }
    if (const Engine::Ref<Relay::RelayClient> client = PhotonMatchSession::Client()) {
        try {
            client->DisconnectAsync().Forget();
        } catch (const std::exception&) {
        }
    }
    PhotonMatchSession::Clear();
    Engine::Time::SetTimeScale(1);
    Engine::AudioSystem::Instance().SetPaused(false);
    if (toLobby && _sceneEventChannel) {
        _sceneEventChannel->RequestLoadSceneTransition(LOBBY_SCENE_NAME);
        return;
    }
    RebuildFromBaseScene().Forget();
}

} // namespace Morvane::Template

#pragma once

#include "engine/base/Ref.h"
#include "engine/base/Task.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"
#include "relay/Protocol.h"

namespace Morvane::Template {

class NetworkLifecycleEventChannel;
class PopupEventChannel;
class SceneEventChannel;

/// An online match cannot be resumed inside the battle scene: when this client loses the session, the battle
/// freezes, the reconnect popup tells the player, and the game restarts into the base scene, from where the lobby
/// offers a rejoin. A request to return to the lobby restarts into the lobby instead. A restart runs at most once.
class ReconnectController final : public Engine::Component {
    FIELDS(ReconnectController)

public:
    static constexpr const char* BASE_SCENE_NAME = "0_Base";
    static constexpr const char* LOBBY_SCENE_NAME = "2_Lobby";
    static constexpr double POPUP_CHECK_DELAY_SECONDS = 2.0;

    static bool IsRestartInProgress() noexcept { return s_isRestartInProgress; }
    bool IsReconnectFlowActive() const noexcept { return _isReconnectFlowActive; }
    bool IsRestartExecuted() const noexcept { return _isRestartExecuted; }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void HandleLocalDisconnected(Relay::DisconnectCause cause);
    void HandleReconnectConfirmed();
    void HandleReturnToLobbyRequested();
    Engine::Task<> RestartWhenPopupMissing();
    void Restart(bool toLobby);

    static inline bool s_isRestartInProgress = false;
    Engine::Ref<NetworkLifecycleEventChannel> _channel;
    Engine::Ref<PopupEventChannel> _popupChannel;
    Engine::Ref<SceneEventChannel> _sceneEventChannel;
    bool _isReconnectFlowActive = false;
    bool _isRestartExecuted = false;
};

} // namespace Morvane::Template

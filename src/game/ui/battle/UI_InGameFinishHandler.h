#pragma once

#include "engine/base/Ref.h"
#include "engine/scene/Component.h"
#include "game/matchmaking/EMatchPhase.h"

namespace Engine {
class Node;
}

namespace Morvane::Template {

class PopupEventChannel;
class ToastEventChannel;

/// Hides the whole in-game HUD and closes every popup and toast when the match reaches its result.
class UI_InGameFinishHandler final : public Engine::Component {
public:
    FIELDS(UI_InGameFinishHandler, _inGameUI)

    void HandlePhaseChanged(const EMatchPhase& phase);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Ref<Engine::Node> _inGameUI;
    Engine::Ref<PopupEventChannel> _popupEventChannel;
    Engine::Ref<ToastEventChannel> _toastEventChannel;
};

} // namespace Morvane::Template

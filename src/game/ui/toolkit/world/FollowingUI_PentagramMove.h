#pragma once

#include "engine/base/Event.h"
#include "game/ui/toolkit/world/FollowingUIBase.h"

#include <string>

namespace Engine::UI {
class Button;
class Image;
class Label;
} // namespace Engine::UI

namespace Morvane::Template {

/// The move button over the pentagram.
class FollowingUI_PentagramMove final : public FollowingUIBase {
public:
    FIELDS(FollowingUI_PentagramMove, _moveButton)

    Engine::Event<>& OnMoveClicked() { return _onMoveClicked; }

protected:
    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    void HandleClicked() { _onMoveClicked.Raise(); }

    Engine::Event<> _onMoveClicked;
    Engine::Ref<Engine::UI::Button> _moveButton;
    Engine::Ref<Engine::UI::RectTransform> _buttonRect;
};

} // namespace Morvane::Template

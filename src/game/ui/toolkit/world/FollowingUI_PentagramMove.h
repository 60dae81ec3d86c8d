/*
 * Gives the shared world button a move button and hands out its clicks. It has no focus part, so
 * TakesPresses keeps the base's answer.
 */
#pragma once

#include "game/ui/toolkit/world/FollowingUIWorldButton.h"

#include <string>

namespace Morvane::Template {

/// The move button over the pentagram.
class FollowingUI_PentagramMove final : public FollowingUIWorldButton {
public:
    FIELDS(FollowingUI_PentagramMove, _moveButton)

    Engine::Event<>& OnMoveClicked() { return Clicked(); }

protected:
    const Engine::Ref<Engine::UI::Button>& WorldButton() const override { return _moveButton; }

private:
    Engine::Ref<Engine::UI::Button> _moveButton;
};

} // namespace Morvane::Template

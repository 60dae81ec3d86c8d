#pragma once

#include "engine/scene/Component.h"
#include "game/ui/toolkit/world/FollowingUIClickState.h"

#include <glm/vec3.hpp>

namespace Morvane::Template {

/// The base of interface elements that stand over something in the world (HP bars, world buttons, counters). Its
/// statics tell whether a world button took this frame's tap, which popups and the board then ignore.
class FollowingUIBase : public Engine::Component {
public:
    static bool IsAnyConsuming() { return FollowingUIClickState::IsAnyConsuming(); }
    static bool IsClickDownThisFrame() { return FollowingUIClickState::IsClickDownThisFrame(); }
    static glm::vec3 ClickPositionThisFrame() { return FollowingUIClickState::ClickPositionThisFrame(); }
    static void NotifyConsumed(int frames) { FollowingUIClickState::NotifyConsumed(frames); }

protected:
    FollowingUIBase() = default;
};

} // namespace Morvane::Template

/*
 * Reads the pointer once per frame, on the first query, and keeps the result in statics, so that
 * every caller in a frame gets the same answer. A separate frame limit tells until when a taken
 * tap counts as consumed.
 */
#include "game/ui/toolkit/world/FollowingUIClickState.h"

#include "engine/base/Time.h"
#include "engine/input/Input.h"

#include <algorithm>

namespace Morvane::Template {

void FollowingUIClickState::RefreshInputSnapshot()
{
    const int64_t frame = Engine::Time::FrameCount();
    if (frame == _inputSnapshotFrame)
        return;
    _inputSnapshotFrame = frame;
    _mouseDownThisFrame = Engine::Input::PointerDownThisFrame();
    const glm::vec2 position = Engine::Input::PointerPosition();
    _mousePositionThisFrame = { position.x, position.y, 0 };
}

bool FollowingUIClickState::IsClickDownThisFrame()
{
    RefreshInputSnapshot();
    return _mouseDownThisFrame;
}

glm::vec3 FollowingUIClickState::ClickPositionThisFrame()
{
    RefreshInputSnapshot();
    return _mousePositionThisFrame;
}

void FollowingUIClickState::NotifyConsumed(int frames)
{
    // At frame 100 with `frames` 1 the limit becomes 101: frame 100 is consumed, 101 is not.
    _consumeUntilFrame = std::max(_consumeUntilFrame, Engine::Time::FrameCount() + frames);
}

bool FollowingUIClickState::IsAnyConsuming()
{
    return Engine::Time::FrameCount() < _consumeUntilFrame;
}

void FollowingUIClickState::ResetState()
{
    _consumeUntilFrame = 0;
    // No frame matches -1, so the next query reads the pointer anew.
    _inputSnapshotFrame = -1;
}

} // namespace Morvane::Template

#pragma once

#include <cstdint>
#include <glm/vec3.hpp>

namespace Morvane::Template {

/// The frame's click as world-following buttons see it, and the window during which a tap they took counts as
/// consumed, so that the board and popup close buttons below them leave it alone. Main thread only.
class FollowingUIClickState final {
public:
    FollowingUIClickState() = delete;

    /// Whether the primary pointer went down this frame.
    static bool IsClickDownThisFrame();
    /// Where the pointer was this frame, in screen pixels.
    static glm::vec3 ClickPositionThisFrame();
    /// Marks the tap as consumed for this frame and the next `frames - 1`; a shorter window never shortens a longer.
    static void NotifyConsumed(int frames);
    static bool IsAnyConsuming();
    /// Forgets the window and the snapshot (a scene change).
    static void ResetState();

private:
    static void RefreshInputSnapshot();

    static inline int64_t _inputSnapshotFrame = -1;
    static inline bool _mouseDownThisFrame = false;
    static inline glm::vec3 _mousePositionThisFrame { 0, 0, 0 };
    static inline int64_t _consumeUntilFrame = 0;
};

} // namespace Morvane::Template

#pragma once

namespace Engine {

/// Whether the display may dim and sleep while the game runs. Kept until changed, and applied when the video
/// system starts if set before. Main thread only.
class ScreenSleep final {
public:
    static void SetAllowed(bool allowed);
    static bool IsAllowed();
};

} // namespace Engine

#pragma once

namespace Engine {

/// Where the text being typed is shown, in window pixels, so that an input method puts its candidate list beside it.
struct TextEntryArea {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

/// Turns the system's text entry on and off: while it is on, typed and composed text (an input method's
/// Korean, Japanese or Chinese) arrives as text events, and a phone would show its keyboard. Keep it off while no
/// text field has focus, or key presses also come in as text. Main thread only, after the window is made.
class TextEntry final {
public:
    static void Begin(const TextEntryArea& area);
    /// Moves the input method's window with a field that moved.
    static void Move(const TextEntryArea& area);
    static void End();
    static bool IsActive();
};

} // namespace Engine

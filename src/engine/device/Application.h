#pragma once

#include "engine/base/Event.h"
#include "engine/reflect/Reflect.h"

#include <optional>
#include <string_view>

union SDL_Event;

namespace Engine {

/// What happened to the game's window, in the terms a phone's life cycle has.
enum class WindowChange {
    Minimised, ///< the game went to the background
    Restored, ///< it came back
    CloseRequested, ///< the player closed the window, or the system asked the program to end
};
ENUM_NAMES(WindowChange, Minimised, Restored, CloseRequested)

/// A size in screen pixels.
struct ScreenSize {
    int width = 0;
    int height = 0;

    friend bool operator==(const ScreenSize&, const ScreenSize&) = default;
};

/// The application's life cycle on the desktop, mapped to a phone's: minimising the window pauses the game and
/// takes its focus; restoring gives both back; closing the window pauses, then quits. A window that merely loses
/// the keyboard stays focused, since a player beside it still sees the game. Pausing saves the current data
/// folder's preferences after the pause handlers ran, as a phone's store does. The scene forwards these events to
/// its components' pause, focus and quit callbacks. Main thread only; a handler's exception is logged and ends
/// only that handler's raise.
class Application final {
public:
    /// Raised with true when the game goes to the background and false when it returns, after the focus change.
    static Event<bool>& PauseChanged();
    /// Raised with false when the game goes to the background (before the pause) and true when it returns.
    static Event<bool>& FocusChanged();
    /// Raised once, when the game is about to end.
    static Event<>& Quitting();

    static void Handle(WindowChange change);
    /// Maps a window event of SDL to `Handle`; true when it was one of those.
    static bool HandleSdlEvent(const SDL_Event& event);
    /// Ends the game at the end of this frame: pauses first as closing the window does.
    static void Quit();
    /// From now on SIGTERM, SIGINT and SIGHUP only take note; `AnswerEndSignals` then closes as the window does.
    static void ListenForEndSignals();
    /// Once a frame, on the main thread: a noted end signal asks the game to close, saving first. True when one did.
    static bool AnswerEndSignals();

    static bool IsPaused();
    static bool IsFocused();
    /// The frame loop ends once this is true, and no work holds it.
    static bool IsQuitRequested();
    /// Keeps the frame loop running after a quit until the matching `ReleaseQuit`, for work that must end first (an
    /// upload of what the player has not saved yet); the program waits a few seconds for it at most.
    static void HoldQuit();
    static void ReleaseQuit();
    static bool IsQuitHeld();
    /// Frames a second that the program's frame loop aims at; 60 until set. Values below 1 are taken as 1.
    static int TargetFrameRate();
    static void SetTargetFrameRate(int framesPerSecond);
    /// Running, focused, not quitting; for a restart and between tests. Subscriptions stay.
    static void Reset();

    /// Tells the player why the game cannot start: on standard error, and, when there is a display and the program
    /// shows its failures in boxes, in a message box that waits until it is closed, since a game started from a
    /// desktop has no console to read. `button` names the box's one button, which closes it. Any thread, also
    /// before a window is open; on the main thread the box is drawn with the game's own fonts, so that every language
    /// reads in it.
    static void ShowStartFailure(std::string_view title, std::string_view text, std::string_view button = "OK");
    /// Whether `ShowStartFailure` opens its message box; off until set, and kept by `Reset`. Only the game, which a
    /// player starts from a desktop, turns it on: the tests and the drive run its code with nobody at the screen,
    /// and a box would hold them until somebody closed it.
    static void SetStartFailureBoxes(bool shown);

    /// The room the desktop leaves for windows on the first screen, panels taken off; none without a display. Call it
    /// before a window is open.
    static std::optional<ScreenSize> UsableScreen();
    /// `wanted`, or, when it and a title bar do not fit in `room`, the largest size of its shape that does.
    static ScreenSize FitWindow(ScreenSize wanted, ScreenSize room);
};

} // namespace Engine

#pragma once

#include <string_view>

namespace Engine {

/// Shows why the program cannot go on in a small window of its own, with one button that closes it, and waits until
/// it is closed (its button, Return, Escape or the window's close). The text is drawn with the text engine, so that
/// every language reads in it: the system's message box draws with the display server's own fonts, which seldom hold
/// Hangul or Han. Main thread only. False, having shown nothing, when there is no display to show it on or the
/// window cannot be made; the caller then says it another way.
bool ShowFailureWindow(std::string_view title, std::string_view text, std::string_view button);

} // namespace Engine

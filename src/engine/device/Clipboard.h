#pragma once

#include <string>
#include <string_view>

namespace Engine {

/// The system clipboard, as UTF-8 text. Before the window's video system is up, and on displays without a
/// clipboard, the text is kept inside the process, so copy and paste still work within the game. Main thread
/// only. Anything copied is readable by every other program of the desktop: never put a secret there.
class Clipboard final {
public:
    static std::string GetText();
    static void SetText(std::string_view text);
};

} // namespace Engine

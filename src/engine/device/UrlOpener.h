#pragma once

#include <string_view>

namespace Engine {

/// Opens a web page or a new mail in the user's own programs, outside the game. Only http, https and mailto
/// links are opened, and the link goes to the desktop's opener as one argument, never through a shell, so text
/// from a server or a player cannot run a command. The parts of a link that come from outside must still be
/// escaped by the caller (`Url::Escape`).
class UrlOpener final {
public:
    /// True when the link was handed to the opener; false when it is refused or no opener could be started.
    static bool Open(std::string_view url);
    /// An http, https or mailto link of visible characters only.
    static bool IsAllowed(std::string_view url);
};

} // namespace Engine

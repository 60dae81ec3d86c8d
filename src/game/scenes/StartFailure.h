#pragma once

#include <string_view>

namespace Morvane::Template {

/// The title of the message box that says why the game cannot go on: a player who starts it from a desktop has no
/// console to read the log on.
inline constexpr std::string_view StartFailureTitle = "Morvane cannot start";

/// A template the game cannot do without could not be read, so its installation is damaged: says so in a message
/// box, which waits until it is closed, and then ends the game. `what` names the screen, as the player knows it.
void EndForDamagedTemplate(std::string_view what, std::string_view key);

} // namespace Morvane::Template

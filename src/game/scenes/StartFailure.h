#pragma once

#include <string_view>

namespace Morvane::Template {

/// The title of the message box that says why the game cannot go on: a player who starts it from a desktop has no
/// console to read the log on.
inline constexpr std::string_view StartFailureTitle = "Morvane cannot start";

/// The game cannot go on: says why in a message box, which waits until it is closed, and then ends the game.
void EndWithStartFailure(std::string_view text);
/// A shipped file the game cannot do without could not be read, so its installation is damaged: ends the game with a
/// message box that says so. `what` names the part of the game, as the player knows it; `detail` says which file
/// and why.
void EndForDamagedContent(std::string_view what, std::string_view detail);
/// `EndForDamagedContent` for an object template, by its key.
void EndForDamagedTemplate(std::string_view what, std::string_view key);

} // namespace Morvane::Template

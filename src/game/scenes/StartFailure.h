#pragma once

#include "game/core/localize/ELocalization.h"

#include <filesystem>
#include <string_view>

namespace Engine {
class DataFolderInUse;
}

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

/// The language the player sees the game in, known before the game has loaded anything: the one saved in the
/// preferences of the data folder `dataFolder`, else the system's. Only reads that file, so that it may be asked of a
/// folder another running game holds.
ELocalization LanguageBeforeStart(const std::filesystem::path& dataFolder);
/// Says, in a message box that waits until it is closed, that another running game holds the data folder, in the
/// language of `LanguageBeforeStart`. The game's dictionary is not loaded yet: the texts are read from the start-up
/// text file under `content`, and the message is the English one of `error` when that cannot be read.
void ShowDataFolderInUse(const Engine::DataFolderInUse& error, const std::filesystem::path& content);

} // namespace Morvane::Template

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

/// A part of the game, as the player knows it: the key of its name among the start-up texts, and what fills that
/// name's "{0}".
struct GamePart {
    std::string_view key;
    std::string_view name = {};
};

/// The game cannot go on for `error`: says so in a message box, which waits until it is closed, and then ends the
/// game. The box speaks the language the player sees the game in, as do the ones below.
void EndWithStartFailure(std::string_view error);
/// A shipped file the game cannot do without could not be read, so its installation is damaged: ends the game with a
/// message box that says so. `detail` says which file and why.
void EndForDamagedContent(const GamePart& what, std::string_view detail);
/// `EndForDamagedContent` for an object template, by its key.
void EndForDamagedTemplate(const GamePart& what, std::string_view key);

/// The language the player sees the game in, known before the game has loaded anything: the one saved in the
/// preferences of the data folder `dataFolder`, else the system's. Only reads that file, so that it may be asked of a
/// folder another running game holds.
ELocalization LanguageBeforeStart(const std::filesystem::path& dataFolder);
/// Says, in a message box that waits until it is closed, that another running game holds the data folder, in the
/// language of `LanguageBeforeStart`. The game's dictionary is not loaded yet: the texts are read from the start-up
/// text file under `content`, and the message is the English one of `error` when that cannot be read.
void ShowDataFolderInUse(const Engine::DataFolderInUse& error, const std::filesystem::path& content);

} // namespace Morvane::Template

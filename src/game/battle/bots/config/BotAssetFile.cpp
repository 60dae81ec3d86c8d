/*
 * Turns the engine's optional file read into a throwing one; the error carries the file name
 * without its folder.
 */
#include "game/battle/bots/config/BotAssetFile.h"

#include "engine/device/FileText.h"

#include <optional>
#include <stdexcept>

namespace Morvane::Template {

std::string ReadBotAssetText(const std::filesystem::path& file)
{
    std::optional<std::string> text = Engine::ReadFileText(file);
    if (!text)
        throw std::runtime_error("bot asset not found: " + file.filename().string());
    return std::move(*text);
}

} // namespace Morvane::Template

#pragma once

#include "engine/reflect/Json.h"

#include <filesystem>
#include <string>

namespace Morvane::Template {

/// The text of a bot asset; throws `std::runtime_error` "bot asset not found: NAME" when the file cannot be read.
std::string ReadBotAssetText(const std::filesystem::path& file);

/// A bot asset read strictly into its described type.
template <typename T> T ReadBotAsset(const std::filesystem::path& file)
{
    return Engine::Json::Read<T>(ReadBotAssetText(file));
}

} // namespace Morvane::Template

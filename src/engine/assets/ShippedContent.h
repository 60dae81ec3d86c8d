#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace Engine {

/// The content folder shipped with a program: the nearest "content" holding `marker` (a sub-folder such as
/// "templates") in the program's own folder or in one of the five above it; nothing when there is none.
std::optional<std::filesystem::path> FindShippedContent(std::string_view marker);

} // namespace Engine

#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace Engine {

/// The whole of `file`, byte for byte; empty when it cannot be opened or read (missing, a folder, refused). Unlike
/// AtomicFile::Read this throws for none of them: each caller says what a file it cannot read means for it.
std::optional<std::string> ReadFileText(const std::filesystem::path& file);

} // namespace Engine

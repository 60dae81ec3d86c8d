#pragma once

#include <filesystem>
#include <fstream>
#include <string_view>

namespace Morvane::Tools::Testing {

/// Writes a file for a check to read, its folders made first.
inline void Write(const std::filesystem::path& file, std::string_view text)
{
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

} // namespace Morvane::Tools::Testing

#include "engine/device/FileText.h"

#include <array>
#include <fstream>

namespace Engine {

std::optional<std::string> ReadFileText(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::string text;
    std::array<char, 65536> buffer {};
    // A read that fails (a folder opens, but does not read) leaves the stream bad, not merely at its end.
    while (in.read(buffer.data(), std::streamsize(buffer.size())) || in.gcount() > 0)
        text.append(buffer.data(), size_t(in.gcount()));
    if (in.bad())
        return std::nullopt;
    return text;
}

} // namespace Engine

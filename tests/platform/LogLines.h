#pragma once

#include "engine/reflect/JsonValue.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace Morvane::Platform::Testing {

/// What a desktop log of JSON lines (analytics, attribution, Singular) holds, oldest first; none when it is missing.
inline std::vector<Engine::JsonValue> ReadLogLines(const std::filesystem::path& file)
{
    std::vector<Engine::JsonValue> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);)
        lines.push_back(Engine::JsonValue::Parse(line));
    return lines;
}

/// The "event" of each line of an analytics log, oldest first.
inline std::vector<std::string> ReadLogEventNames(const std::filesystem::path& file)
{
    std::vector<std::string> names;
    for (const auto& line : ReadLogLines(file))
        names.push_back(line.Member("event").AsString(""));
    return names;
}

} // namespace Morvane::Platform::Testing

#pragma once

#include <string_view>

namespace Engine {

/// Space and tab: the padding of a value within one line.
inline constexpr std::string_view AsciiBlanks = " \t";
/// Blanks and line breaks.
inline constexpr std::string_view AsciiSpaces = " \t\r\n";

/// `text` without the `spaces` at either end; any other character, in any script, is kept.
constexpr std::string_view TrimAscii(std::string_view text, std::string_view spaces = AsciiSpaces)
{
    const size_t begin = text.find_first_not_of(spaces);
    if (begin == std::string_view::npos)
        return {};
    return text.substr(begin, text.find_last_not_of(spaces) - begin + 1);
}

} // namespace Engine

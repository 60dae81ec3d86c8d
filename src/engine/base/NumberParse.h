#pragma once

#include "engine/base/AsciiTrim.h"

#include <charconv>
#include <optional>
#include <string_view>
#include <system_error>

namespace Engine {

/// The number that the whole of `text` spells in the invariant form: digits, a leading '-' for a negative number,
/// and for floating point a fraction and an exponent. Nothing for an empty text, any other character (a '+' or a
/// blank included) or a value out of the type's range.
template <typename Number> std::optional<Number> ParseNumber(std::string_view text)
{
    Number number {};
    const char* const end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, number);
    if (error != std::errc() || stop != end)
        return std::nullopt;
    return number;
}

/// The number as people write it in texts and keys: `ParseNumber` of what is left once the `blanks` around it and
/// one leading '+' are taken away.
template <typename Number>
std::optional<Number> ParseNumberLeniently(std::string_view text, std::string_view blanks = AsciiBlanks)
{
    text = TrimAscii(text, blanks);
    if (text.starts_with('+'))
        text.remove_prefix(1);
    return ParseNumber<Number>(text);
}

} // namespace Engine

/*
 * Judges nicknames by UTF-16 unit, not by byte or code point. Refusal runs the checks in turn and
 * returns the text key of the first that fails, so its input must already be trimmed.
 */
#include "game/player/profile/NicknameRules.h"

#include "engine/base/Utf16.h"

#include <algorithm>

namespace Morvane::Template {

bool NicknameRules::IsHalfWidthChar(char16_t unit)
{
    return (unit >= u'0' && unit <= u'9') || (unit >= u'A' && unit <= u'Z') || (unit >= u'a' && unit <= u'z');
}

bool NicknameRules::IsFullWidthChar(char16_t unit)
{
    // The surrogate halves of emoji and other characters above 0xFFFF lie outside these ranges, so
    // such characters are refused.
    return (unit >= 0x3040 && unit <= 0x30FF) || (unit >= 0x3400 && unit <= 0x4DBF)
        || (unit >= 0x4E00 && unit <= 0x9FFF) || (unit >= 0xAC00 && unit <= 0xD7A3)
        || (unit >= 0xF900 && unit <= 0xFAFF);
}

bool NicknameRules::ContainsWhiteSpace(std::string_view text)
{
    const auto points = Engine::CodePoints(text);
    return std::any_of(points.begin(), points.end(), Engine::IsUnicodeWhiteSpace);
}

bool NicknameRules::ContainsInvalidCharacter(std::string_view text)
{
    const auto units = Engine::ToUtf16(text);
    return std::any_of(
        units.begin(), units.end(), [](char16_t u) { return !IsHalfWidthChar(u) && !IsFullWidthChar(u); });
}

int NicknameRules::GetWeightedLength(std::string_view text)
{
    int points = 0;
    for (const char16_t unit : Engine::ToUtf16(text))
        points += IsHalfWidthChar(unit) ? 1 : 2;
    return points;
}

std::string NicknameRules::Trim(std::string_view name)
{
    return std::string(Engine::TrimUnicode(name));
}

std::string NicknameRules::GuestNickname(std::string_view gamerId)
{
    // An id shorter than four bytes is used whole, and an empty one gives just "Player".
    return "Player" + std::string(gamerId.substr(0, 4));
}

std::optional<std::string> NicknameRules::Refusal(std::string_view trimmedName)
{
    // White space would also fail the next check, so it is tested first to get its own message.
    if (ContainsWhiteSpace(trimmedName))
        return "toast_nickname_contains_space";
    if (ContainsInvalidCharacter(trimmedName))
        return "toast_nickname_invalid_char";
    // One Hangul syllable weighs 2 points but is 1 unit, so it is too short; eight weigh 16 and
    // pass, nine weigh 18 and fail.
    if (Engine::Utf16Length(trimmedName) < size_t(MIN_NICKNAME_LENGTH)
        || GetWeightedLength(trimmedName) > MAX_NICKNAME_POINTS)
        return "toast_nickname_invalid_length";
    return std::nullopt;
}

} // namespace Morvane::Template

#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Morvane::Template {

/// What a nickname a player chooses may be: letters and digits of the Latin alphabet (narrow) and kana, CJK
/// ideographs and Hangul syllables (wide), from 2 UTF-16 units to 16 points where a narrow unit counts one point and
/// a wide one two. The nickname popup checks a new name by these rules before it sends it, and the server checks it
/// again, so that a name one takes the other takes too.
class NicknameRules final {
public:
    /// Fewest UTF-16 units after trimming.
    static constexpr int MIN_NICKNAME_LENGTH = 2;
    /// Most weighted points.
    static constexpr int MAX_NICKNAME_POINTS = 16;

    /// ASCII digits and letters.
    static bool IsHalfWidthChar(char16_t unit);
    /// Hiragana and katakana, CJK extension A, CJK unified and compatibility ideographs, Hangul syllables.
    static bool IsFullWidthChar(char16_t unit);
    static bool ContainsWhiteSpace(std::string_view text);
    /// Whether any UTF-16 unit is neither narrow nor wide (spaces, punctuation, symbols, emoji, other scripts).
    static bool ContainsInvalidCharacter(std::string_view text);
    /// One point for each narrow unit, two for every other.
    static int GetWeightedLength(std::string_view text);

    /// The name as it is sent: without leading and trailing white space.
    static std::string Trim(std::string_view name);
    /// The name the server gives a new account: "Player" and the first four characters of its gamer id, short enough
    /// to stand whole in every name box at the smallest text size.
    static std::string GuestNickname(std::string_view gamerId);

    /// Why a trimmed name is refused, as the key of the text that says so ("toast_nickname_contains_space",
    /// "toast_nickname_invalid_char", "toast_nickname_invalid_length"), or nothing for a name that may be taken.
    static std::optional<std::string> Refusal(std::string_view trimmedName);
};

} // namespace Morvane::Template

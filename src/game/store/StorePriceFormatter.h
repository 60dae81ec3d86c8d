#pragma once

#include "game/store/Decimal.h"

#include <string>
#include <string_view>

namespace Morvane::Template {

/// Turns the store's localized price texts into the texts the game shows: the won and yen signs become the code
/// points the game's fonts draw for them, and an amount can be rewritten inside a price text in exactly the store's
/// own style (symbol and its place, decimal separator, decimals, grouping), for a price before a discount.
/// Pure functions of their arguments; texts are UTF-8 and read as UTF-16 units, as the store writes them.
class StorePriceFormatter final {
public:
    static constexpr char16_t HalfWidthWon = 8361; // U+20A9
    static constexpr char16_t FullWidthWon = 65510; // U+FFE6
    /// The game's texts draw the won sign at the backslash.
    static constexpr char16_t WonGlyphChar = 92; // U+005C
    static constexpr char16_t HalfWidthYen = 165; // U+00A5
    static constexpr char16_t FullWidthYen = 65509; // U+FFE5

    std::string NormalizeCurrencySymbols(std::string_view priceString) const;
    /// The text with its amount, which must read exactly `originalValue`, replaced by `newValue` written in the same
    /// style; any text it cannot read that way comes back unchanged.
    std::string ReplaceAmount(
        std::string_view priceString, const Decimal& originalValue, const Decimal& newValue) const;

private:
    /// 0 stands for "no separator".
    struct NumericStyle {
        int decimals = 0;
        char16_t decimalSeparator = 0;
        char16_t groupSeparator = 0;
    };

    static bool IsAsciiDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
    static bool TryAnalyzeNumericRun(std::u16string_view numeric, const Decimal& originalValue, NumericStyle& style);
    static std::u16string FormatNumber(const Decimal& value, const NumericStyle& style);
    static std::optional<Decimal> TryParseWithDecimalSeparator(std::u16string_view numeric, char16_t decimalSeparator);
    static bool TryResolveGroupSeparator(std::u16string_view integerPart, char16_t& groupSeparator);
};

} // namespace Morvane::Template

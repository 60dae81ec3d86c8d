/*
 * Rewrites price texts as UTF-16 units in two independent ways: swapping currency signs and
 * replacing an amount. For an amount, the span from the first to the last digit is cut out, its
 * separators and decimals are deduced by checking that it reads as the original value, and the new
 * value is written in that style. If a step fails, the input text comes back unchanged.
 */
#include "game/store/StorePriceFormatter.h"

#include "engine/base/Utf16.h"

#include <algorithm>

namespace Morvane::Template {

std::string StorePriceFormatter::NormalizeCurrencySymbols(std::string_view priceString) const
{
    if (priceString.empty())
        return std::string(priceString);
    std::u16string text = Engine::ToUtf16(priceString);
    std::ranges::replace(text, HalfWidthWon, WonGlyphChar);
    std::ranges::replace(text, FullWidthWon, WonGlyphChar);
    std::ranges::replace(text, HalfWidthYen, FullWidthYen);
    return Engine::FromUtf16(text);
}

std::string StorePriceFormatter::ReplaceAmount(
    std::string_view priceString, const Decimal& originalValue, const Decimal& newValue) const
{
    if (priceString.empty())
        return std::string(priceString);
    const std::u16string text = Engine::ToUtf16(priceString);
    // Other digit systems are not rewritten. A surrogate half is never a digit, as the store's UTF-16 reads it.
    if (std::ranges::any_of(text, [](char16_t c) { return !IsAsciiDigit(c) && Engine::IsUnicodeDigit(c); }))
        return std::string(priceString);
    const auto first = std::ranges::find_if(text, IsAsciiDigit);
    if (first == text.end())
        return std::string(priceString);
    const size_t begin = static_cast<size_t>(first - text.begin());
    // A digit is known to exist here, so this search cannot fail. In "$1,234.50 USD" the span is
    // "1,234.50".
    const size_t end = text.find_last_of(u"0123456789") + 1;
    NumericStyle style;
    if (!TryAnalyzeNumericRun(std::u16string_view(text).substr(begin, end - begin), originalValue, style))
        return std::string(priceString);
    std::u16string result = text.substr(0, begin);
    result += FormatNumber(newValue.Round(style.decimals), style);
    result += text.substr(end);
    return Engine::FromUtf16(result);
}

bool StorePriceFormatter::TryAnalyzeNumericRun(
    std::u16string_view numeric, const Decimal& originalValue, NumericStyle& style)
{
    style = {};
    const auto last = std::find_if_not(numeric.rbegin(), numeric.rend(), IsAsciiDigit);
    // The last non-digit is tried as the decimal separator first. "1,234" with an original value
    // of 1234 reads as 1.234 here, does not match, and falls through to the grouping-only reading
    // below. A text that does not parse compares unequal too.
    if (last != numeric.rend()) {
        const char16_t candidate = *last;
        if (TryParseWithDecimalSeparator(numeric, candidate) == originalValue) {
            const size_t at = numeric.rfind(candidate);
            style.decimalSeparator = candidate;
            // For "1,234.50" the size is 8 and the point is at 5, which gives 2 decimals.
            style.decimals = static_cast<int>(numeric.size() - at - 1);
            return TryResolveGroupSeparator(numeric.substr(0, at), style.groupSeparator);
        }
    }
    if (TryParseWithDecimalSeparator(numeric, 0) == originalValue)
        return TryResolveGroupSeparator(numeric, style.groupSeparator);
    return false;
}

std::u16string StorePriceFormatter::FormatNumber(const Decimal& value, const NumericStyle& style)
{
    const std::string fixed = value.ToFixed(std::max(style.decimals, 0));
    const size_t point = fixed.find('.');
    const std::string integer = fixed.substr(0, point);
    std::u16string out;
    size_t digitsSeen = 0;
    // The minus sign is left out of the count; counting it would turn -123 into "-1,23".
    const size_t digitCount = static_cast<size_t>(std::ranges::count_if(integer, [](char c) { return c != '-'; }));
    for (const char c : integer) {
        if (c == '-') {
            out += u'-';
            continue;
        }
        // Digits still to write, this one included. For 1234567 it is 6 before the 2 and 3 before
        // the 5, giving "1,234,567".
        const size_t after = digitCount - digitsSeen;
        if (style.groupSeparator != 0 && digitsSeen > 0 && after % 3 == 0)
            out += style.groupSeparator;
        out += static_cast<char16_t>(c);
        ++digitsSeen;
    }
    if (style.decimals > 0 && point != std::string::npos) {
        out += style.decimalSeparator;
        for (const char c : fixed.substr(point + 1))
            out += static_cast<char16_t>(c);
    }
    return out;
}

// Drops every other character, so "1.234,50" read with a comma becomes "1234.50". With 0 as the
// separator only the digits remain.
std::optional<Decimal> StorePriceFormatter::TryParseWithDecimalSeparator(
    std::u16string_view numeric, char16_t decimalSeparator)
{
    std::string plain;
    for (const char16_t c : numeric) {
        if (IsAsciiDigit(c))
            plain += static_cast<char>(c);
        else if (decimalSeparator != 0 && c == decimalSeparator)
            plain += '.';
    }
    return Decimal::Parse(plain);
}

// Scans from the right: separators must all be the same, each with exactly three digits after it,
// and the leading group must have one to three. "12,34" and "1234,567" fail; digits without a
// separator pass at any length.
bool StorePriceFormatter::TryResolveGroupSeparator(std::u16string_view integerPart, char16_t& groupSeparator)
{
    groupSeparator = 0;
    int digits = 0;
    for (auto it = integerPart.rbegin(); it != integerPart.rend(); ++it) {
        if (IsAsciiDigit(*it)) {
            ++digits;
            continue;
        }
        if (groupSeparator == 0)
            groupSeparator = *it;
        else if (*it != groupSeparator)
            return false;
        if (digits != 3)
            return false;
        digits = 0;
    }
    return groupSeparator == 0 || (digits >= 1 && digits <= 3);
}

} // namespace Morvane::Template

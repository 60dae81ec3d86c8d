#include "game/core/util/DamageFormatter.h"

#include <array>
#include <charconv>
#include <optional>

namespace Morvane::Template {

namespace {

/// A number in its unit, with the unit's place in the suffixes; no unit below the threshold.
struct Abbreviation {
    int64_t whole = 0;
    int32_t fraction = 0;
    int32_t fractionDigits = 0;
    std::optional<size_t> suffix;
};

Abbreviation Abbreviate(int64_t value)
{
    if (value < DamageFormatter::AbbreviateThreshold)
        return { value < 0 ? 0 : value, 0, 0, std::nullopt };
    int64_t unit = 1000;
    size_t index = 0;
    while (index < DamageFormatter::Suffixes.size() - 1 && value >= unit * 1000) {
        unit *= 1000;
        ++index;
    }
    Abbreviation number { value / unit, 0, 0, index };
    if (number.whole >= 100)
        return number;
    const int64_t rest = value % unit;
    // rest < unit <= 10^12, so rest * 100 stays far inside 64 bits.
    int64_t fraction = number.whole < 10 ? rest * 100 / unit : rest * 10 / unit;
    int32_t digits = number.whole < 10 ? 2 : 1;
    if (digits == 2 && fraction % 10 == 0) {
        fraction /= 10;
        digits = 1;
    }
    if (digits == 1 && fraction == 0)
        digits = 0;
    number.fraction = static_cast<int32_t>(fraction);
    number.fractionDigits = digits;
    return number;
}

} // namespace

AbbreviatedNumber DamageFormatter::ToAbbreviated(int64_t value)
{
    const Abbreviation number = Abbreviate(value);
    return { number.whole, number.fraction, number.fractionDigits,
        number.suffix ? std::string(Suffixes[*number.suffix]) : std::string() };
}

std::string DamageFormatter::ToDamageString(int64_t damage)
{
    // Written for every damage number shown: its few characters go straight into one buffer, with no format to read.
    const Abbreviation number = Abbreviate(damage);
    std::array<char, 32> text; // 19 digits, a point, two digits and a suffix
    char* end = std::to_chars(text.data(), text.data() + text.size(), number.whole).ptr;
    if (number.fractionDigits > 0) {
        *end++ = '.';
        if (number.fractionDigits == 2)
            *end++ = static_cast<char>('0' + number.fraction / 10);
        *end++ = static_cast<char>('0' + number.fraction % 10);
    }
    if (number.suffix)
        for (const char c : Suffixes[*number.suffix])
            *end++ = c;
    return std::string(text.data(), end);
}

} // namespace Morvane::Template

#include "game/core/util/DamageFormatter.h"

#include <fmt/format.h>

namespace Morvane::Template {

AbbreviatedNumber DamageFormatter::ToAbbreviated(int64_t value)
{
    if (value < AbbreviateThreshold)
        return { value < 0 ? 0 : value, 0, 0, {} };
    int64_t unit = 1000;
    size_t index = 0;
    while (index < Suffixes.size() - 1 && value >= unit * 1000) {
        unit *= 1000;
        ++index;
    }
    AbbreviatedNumber number { value / unit, 0, 0, std::string(Suffixes[index]) };
    if (number.Whole >= 100)
        return number;
    const int64_t rest = value % unit;
    // rest < unit <= 10^12, so rest * 100 stays far inside 64 bits.
    int64_t fraction = number.Whole < 10 ? rest * 100 / unit : rest * 10 / unit;
    int32_t digits = number.Whole < 10 ? 2 : 1;
    if (digits == 2 && fraction % 10 == 0) {
        fraction /= 10;
        digits = 1;
    }
    if (digits == 1 && fraction == 0)
        digits = 0;
    number.Fraction = static_cast<int32_t>(fraction);
    number.FractionDigits = digits;
    return number;
}

std::string DamageFormatter::ToDamageString(int64_t damage)
{
    const AbbreviatedNumber number = ToAbbreviated(damage);
    switch (number.FractionDigits) {
    case 1:
        return fmt::format("{}.{}{}", number.Whole, number.Fraction, number.Suffix);
    case 2:
        return fmt::format("{}.{:02}{}", number.Whole, number.Fraction, number.Suffix);
    default:
        return fmt::format("{}{}", number.Whole, number.Suffix);
    }
}

} // namespace Morvane::Template

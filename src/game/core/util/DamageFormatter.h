#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace Morvane::Template {

/// A number in its unit: `Whole`, up to two fraction digits, and the unit's suffix.
struct AbbreviatedNumber {
    int64_t Whole = 0;
    int32_t Fraction = 0;
    int32_t FractionDigits = 0;
    std::string Suffix;
};

/// Large numbers with K, M, B and T for damage, boss hit points, scores and rankings: 1234 is "1.23K", 12345
/// "12.3K", 123456 "123K". Fractions are cut, never rounded; negative values below 1000 show 0.
class DamageFormatter final {
public:
    static constexpr std::array<std::string_view, 4> Suffixes { "K", "M", "B", "T" };
    static constexpr int64_t AbbreviateThreshold = 1000;

    static AbbreviatedNumber ToAbbreviated(int64_t value);
    static std::string ToDamageString(int64_t damage);
    static std::string ToDamageString(int32_t damage) { return ToDamageString(int64_t { damage }); }
};

} // namespace Morvane::Template

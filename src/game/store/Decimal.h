#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Morvane::Template {

/// An exact decimal number, as the store gives prices: a whole mantissa and a count of decimals. Equal values compare
/// equal whatever their decimals (1099 == 1099.00). Precise to 18 decimals; meant for prices, not for huge sums.
class Decimal final {
public:
    static constexpr int MaxScale = 18;

    constexpr Decimal() = default;
    constexpr Decimal(std::int64_t whole)
        : _mantissa(whole)
    {
    }

    /// Digits with at most one point and an optional sign ("4.99", "-0.5", "1200"); nothing else.
    static std::optional<Decimal> Parse(std::string_view text);
    /// The float as its shortest text of seven significant digits reads, the way a float becomes a decimal.
    static Decimal FromFloat(float value);

    Decimal operator-(const Decimal& other) const;
    /// Rounded to `MaxScale` decimals (or fewer when the quotient would not fit); throws on a zero divisor.
    Decimal operator/(const Decimal& other) const;
    friend bool operator==(const Decimal& a, const Decimal& b) { return a.Compare(b) == 0; }
    friend std::strong_ordering operator<=>(const Decimal& a, const Decimal& b) { return a.Compare(b) <=> 0; }

    /// Rounded to `decimals` decimals, a half away from zero.
    Decimal Round(int decimals) const;
    /// Exactly `decimals` decimals after a point, no grouping ("1714", "3.30").
    std::string ToFixed(int decimals) const;
    double ToDouble() const;
    std::string ToString() const;

private:
    constexpr Decimal(__int128 mantissa, int scale)
        : _mantissa(mantissa)
        , _scale(scale)
    {
    }
    int Compare(const Decimal& other) const;

    __int128 _mantissa = 0;
    int _scale = 0;
};

} // namespace Morvane::Template

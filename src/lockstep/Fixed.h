#pragma once

#include <cmath>
#include <compare>
#include <cstdint>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

namespace Lockstep {

/// A fixed-point number with 16 fraction bits in a signed 64-bit integer (raw = value x 65536), the one number type
/// of the simulation. Every operation wraps on overflow exactly as two's complement does, through unsigned
/// arithmetic, so that all clients compute the same bits whatever the compiler: a product or a shift past 2^47 in
/// value does not saturate, it wraps. Division by zero yields 0 instead of trapping, because divisors can come from
/// peers.
struct Fixed {
    static constexpr int FractionBits = 16;
    static constexpr int64_t RawOne = int64_t(1) << FractionBits;

    int64_t Raw = 0;

    static constexpr Fixed FromRaw(int64_t raw) { return Fixed { raw }; }
    static constexpr Fixed FromInt(int64_t value) { return Fixed { int64_t(uint64_t(value) << FractionBits) }; }
    /// Parses a decimal literal such as "-12.05" exactly and rounds to the nearest raw value (ties away from zero),
    /// so "0.7" is raw 45875, "0.1" is 6554 and "0.01" is 655. Nothing for text that is not a plain decimal.
    static constexpr std::optional<Fixed> Parse(std::string_view text);
    /// Parse() for text known to be valid; an invalid literal in a constant expression fails to compile.
    static constexpr Fixed FromDecimal(std::string_view text);

    static constexpr Fixed Zero() { return Fixed { 0 }; }
    static constexpr Fixed One() { return Fixed { RawOne }; }
    static constexpr Fixed Half() { return Fixed { RawOne / 2 }; }
    static constexpr Fixed MaxValue() { return Fixed { std::numeric_limits<int64_t>::max() }; }
    static constexpr Fixed MinValue() { return Fixed { std::numeric_limits<int64_t>::min() }; }

    /// The integer part, rounded toward negative infinity.
    constexpr int64_t FloorToInt() const { return Raw >> FractionBits; }
    constexpr int64_t CeilingToInt() const { return int64_t(uint64_t(Raw) + uint64_t(RawOne - 1)) >> FractionBits; }
    /// Rounds half up: 2.5 gives 3 and -2.5 gives -2, like the product.
    constexpr int64_t RoundToInt() const { return int64_t(uint64_t(Raw) + uint64_t(RawOne / 2)) >> FractionBits; }
    constexpr Fixed Floor() const { return FromInt(FloorToInt()); }
    constexpr Fixed Ceiling() const { return FromInt(CeilingToInt()); }
    constexpr Fixed Round() const { return FromInt(RoundToInt()); }
    constexpr Fixed Abs() const { return Raw < 0 ? Fixed { int64_t(0 - uint64_t(Raw)) } : *this; }
    /// The square root rounded down to a raw unit; 0 for zero and negative values.
    constexpr Fixed Sqrt() const;

    /// For presentation only: no simulation decision may depend on a float.
    constexpr double ToDouble() const { return double(Raw) / double(RawOne); }
    std::string ToString() const;

    constexpr Fixed operator-() const { return Fixed { int64_t(0 - uint64_t(Raw)) }; }
    constexpr Fixed& operator+=(Fixed other) { return *this = *this + other; }
    constexpr Fixed& operator-=(Fixed other) { return *this = *this - other; }
    constexpr Fixed& operator*=(Fixed other) { return *this = *this * other; }
    constexpr Fixed& operator/=(Fixed other) { return *this = *this / other; }

    friend constexpr Fixed operator+(Fixed a, Fixed b) { return Fixed { int64_t(uint64_t(a.Raw) + uint64_t(b.Raw)) }; }
    friend constexpr Fixed operator-(Fixed a, Fixed b) { return Fixed { int64_t(uint64_t(a.Raw) - uint64_t(b.Raw)) }; }
    /// (a x b + 32768) >> 16: rounds half up.
    friend constexpr Fixed operator*(Fixed a, Fixed b)
    {
        const uint64_t product = uint64_t(a.Raw) * uint64_t(b.Raw) + uint64_t(RawOne / 2);
        return Fixed { int64_t(product) >> FractionBits };
    }
    /// (a << 16) / b, truncated toward zero; 0 when b is zero.
    friend constexpr Fixed operator/(Fixed a, Fixed b)
    {
        const int64_t shifted = int64_t(uint64_t(a.Raw) << FractionBits);
        if (b.Raw == 0)
            return Fixed { 0 };
        if (b.Raw == -1)
            return Fixed { int64_t(0 - uint64_t(shifted)) };
        return Fixed { shifted / b.Raw };
    }
    /// Raw / n, truncated toward zero; 0 when n is zero.
    friend constexpr Fixed operator/(Fixed a, int64_t n)
    {
        if (n == 0)
            return Fixed { 0 };
        if (n == -1)
            return -a;
        return Fixed { a.Raw / n };
    }
    /// Raw x n.
    friend constexpr Fixed operator*(Fixed a, int64_t n) { return Fixed { int64_t(uint64_t(a.Raw) * uint64_t(n)) }; }
    friend constexpr Fixed operator*(int64_t n, Fixed a) { return a * n; }

    friend constexpr bool operator==(Fixed, Fixed) = default;
    friend constexpr auto operator<=>(Fixed, Fixed) = default;
};

constexpr Fixed Min(Fixed a, Fixed b)
{
    return b < a ? b : a;
}
constexpr Fixed Max(Fixed a, Fixed b)
{
    return a < b ? b : a;
}
constexpr Fixed Clamp(Fixed value, Fixed low, Fixed high)
{
    return Max(low, Min(value, high));
}

constexpr Fixed Fixed::Sqrt() const
{
    if (Raw <= 0)
        return Fixed { 0 };
    // sqrt(raw / 65536) x 65536 = sqrt(raw x 65536): the integer square root of raw << 16; digit by digit in 128
    // bits for values of 2^32 and more.
    const uint64_t raw = uint64_t(Raw);
    if (raw < (uint64_t(1) << 48)) {
        const uint64_t n = raw << FractionBits;
        if (!std::is_constant_evaluated()) {
            // A floating-point estimate, then exact integer correction: the result is the floor square root
            // whatever the estimate, so no float decides anything.
            uint64_t r = uint64_t(std::sqrt(double(n)));
            r = r > 0xffffffffu ? 0xffffffffu : r;
            while (r * r > n)
                --r;
            while ((static_cast<unsigned __int128>(r) + 1) * (r + 1) <= n)
                ++r;
            return Fixed { int64_t(r) };
        }
        uint64_t rest = n;
        uint64_t result = 0;
        uint64_t bit = uint64_t(1) << ((63 - __builtin_clzll(n)) & ~1);
        while (bit != 0) {
            const uint64_t trial = result + bit;
            const uint64_t take = rest >= trial ? ~uint64_t(0) : 0;
            rest -= trial & take;
            result = (result >> 1) + (bit & take);
            bit >>= 2;
        }
        return Fixed { int64_t(result) };
    }
    const unsigned __int128 n = static_cast<unsigned __int128>(raw) << FractionBits;
    unsigned __int128 rest = n;
    unsigned __int128 result = 0;
    unsigned __int128 bit = static_cast<unsigned __int128>(1) << (((63 - __builtin_clzll(raw)) + FractionBits) & ~1);
    while (bit != 0) {
        if (rest >= result + bit) {
            rest -= result + bit;
            result = (result >> 1) + bit;
        } else {
            result >>= 1;
        }
        bit >>= 2;
    }
    return Fixed { int64_t(uint64_t(result)) };
}

constexpr std::optional<Fixed> Fixed::Parse(std::string_view text)
{
    bool negative = false;
    size_t at = 0;
    if (at < text.size() && (text[at] == '-' || text[at] == '+')) {
        negative = text[at] == '-';
        ++at;
    }
    uint64_t whole = 0;
    int wholeDigits = 0;
    while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
        if (whole > (uint64_t(1) << 47))
            return std::nullopt;
        whole = whole * 10 + uint64_t(text[at] - '0');
        ++at;
        ++wholeDigits;
    }
    // The fraction as numerator / 10^digits, exact up to 18 digits; later digits only break ties.
    uint64_t numerator = 0;
    uint64_t denominator = 1;
    int fractionDigits = 0;
    if (at < text.size() && text[at] == '.') {
        ++at;
        while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
            if (fractionDigits < 18) {
                numerator = numerator * 10 + uint64_t(text[at] - '0');
                denominator *= 10;
            }
            ++at;
            ++fractionDigits;
        }
    }
    if (at != text.size() || wholeDigits + fractionDigits == 0 || whole >= (uint64_t(1) << 47))
        return std::nullopt;
    const unsigned __int128 scaled = static_cast<unsigned __int128>(numerator) << FractionBits;
    uint64_t fraction = uint64_t(scaled / denominator);
    const unsigned __int128 remainder = scaled % denominator;
    // Ties round away from zero; digits past the eighteenth can only push a value further from the tie.
    if (remainder * 2 >= denominator)
        ++fraction;
    const uint64_t magnitude = (whole << FractionBits) + fraction;
    return Fixed { negative ? int64_t(0 - magnitude) : int64_t(magnitude) };
}

constexpr Fixed Fixed::FromDecimal(std::string_view text)
{
    const auto parsed = Parse(text);
    if (!parsed)
        throw std::invalid_argument("not a decimal literal");
    return *parsed;
}

namespace Literals {
/// 0.7_fx: a decimal literal read exactly from its digits, never through a float.
consteval Fixed operator""_fx(const char* digits)
{
    return Fixed::FromDecimal(digits);
}
} // namespace Literals

} // namespace Lockstep

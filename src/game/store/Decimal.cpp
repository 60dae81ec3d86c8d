/*
 * Does exact decimal arithmetic on a 128-bit whole mantissa and a count of decimals, so that 4.99
 * is held as 499 with scale 2. Comparison and subtraction first bring both operands to the larger
 * scale through Scale, which answers nothing rather than overflow. Division and rounding work on
 * whole numbers and round a half away from zero, and the text forms are built on Round. Parsing
 * reports bad text as an empty result, while arithmetic that cannot fit throws.
 */
#include "game/store/Decimal.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace Morvane::Template {

namespace {

using Wide = __int128;

// Expects an exponent of at most 38, the largest power of ten the wide type holds; zero or less
// gives 1.
constexpr Wide Pow10(int exponent)
{
    Wide value = 1;
    for (int i = 0; i < exponent; ++i)
        value *= 10;
    return value;
}

/// Far below the limit of the wide type, so that a product with a power of ten is checked before it is made.
constexpr Wide SafeLimit = Pow10(36);

Wide Abs(Wide value)
{
    return value < 0 ? -value : value;
}

/// `value` × 10^`exponent`, or nothing when it would leave the safe range.
std::optional<Wide> Scale(Wide value, int exponent)
{
    for (int i = 0; i < exponent; ++i) {
        // Tested before the multiplication, because signed overflow is undefined and could not be
        // detected afterwards.
        if (Abs(value) > SafeLimit / 10)
            return std::nullopt;
        value *= 10;
    }
    return value;
}

} // namespace

// Accepts a bare leading or trailing point (".5", "5.") but needs at least one digit, so "", "-"
// and "." give nothing. Zeros after the point count as decimals: "4.990" becomes mantissa 4990
// with scale 3.
std::optional<Decimal> Decimal::Parse(std::string_view text)
{
    size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        negative = text[i] == '-';
        ++i;
    }
    Wide mantissa = 0;
    int scale = 0;
    bool point = false;
    bool anyDigit = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '.') {
            if (point)
                return std::nullopt;
            point = true;
            continue;
        }
        if (c < '0' || c > '9')
            return std::nullopt;
        anyDigit = true;
        if (point) {
            if (scale == MaxScale)
                continue; // digits beyond what is kept are dropped
            ++scale;
        }
        // Keeps the next step, times ten plus a digit, inside the wide type; longer numbers are
        // refused rather than wrapped.
        if (Abs(mantissa) > SafeLimit / 10)
            return std::nullopt;
        mantissa = mantissa * 10 + (c - '0');
    }
    if (!anyDigit)
        return std::nullopt;
    return Decimal(negative ? -mantissa : mantissa, scale);
}

// Goes through text so that the float's binary error is cut off: 4.99f has exponent 0, prints with
// 6 decimals as "4.990000" and becomes exactly 4.99.
Decimal Decimal::FromFloat(float value)
{
    if (!std::isfinite(value))
        throw std::overflow_error("a float that is not a number has no decimal");
    char buffer[64];
    // Seven significant digits, as a float converts; the fixed form is then read exactly.
    const int exponent = value == 0 ? 0 : static_cast<int>(std::floor(std::log10(std::fabs(value))));
    const int decimals = std::clamp(6 - exponent, 0, MaxScale);
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, static_cast<double>(value));
    const std::optional<Decimal> parsed = Parse(buffer);
    if (!parsed)
        throw std::overflow_error("the float is too large for a decimal");
    return *parsed;
}

// Aligns the scales first, so 1099 against 1099.00 compares 109900 with 109900 and gives 0. Values
// too large to align are compared as doubles instead.
int Decimal::Compare(const Decimal& other) const
{
    const int scale = std::max(_scale, other._scale);
    const std::optional<Wide> a = Scale(_mantissa, scale - _scale);
    const std::optional<Wide> b = Scale(other._mantissa, scale - other._scale);
    if (!a || !b)
        return ToDouble() < other.ToDouble() ? -1 : (ToDouble() > other.ToDouble() ? 1 : 0);
    return *a < *b ? -1 : (*a > *b ? 1 : 0);
}

// The result keeps the larger scale of the two: 1 - 0.30 is 100 - 30 at scale 2, or 0.70.
Decimal Decimal::operator-(const Decimal& other) const
{
    const int scale = std::max(_scale, other._scale);
    const std::optional<Wide> a = Scale(_mantissa, scale - _scale);
    const std::optional<Wide> b = Scale(other._mantissa, scale - other._scale);
    if (!a || !b)
        throw std::overflow_error("decimal difference out of range");
    return Decimal(*a - *b, scale);
}

// Tries 18 decimals first and gives one up each time the scaled numbers leave the safe range. For
// 700 / 0.7 with the divisor held at scale 18, the dividend takes at most 33 more zeros, so the
// target falls to 15 and the quotient is 10^18 at scale 15, which is 1000.
Decimal Decimal::operator/(const Decimal& other) const
{
    if (other._mantissa == 0)
        throw std::domain_error("decimal division by zero");
    // quotient = (a / 10^sa) / (b / 10^sb) = a × 10^(target + sb − sa) / b, at `target` decimals.
    for (int target = MaxScale; target >= 0; --target) {
        const int exponent = target + other._scale - _scale;
        std::optional<Wide> numerator;
        Wide divisor = other._mantissa;
        if (exponent >= 0) {
            numerator = Scale(_mantissa, exponent);
        } else {
            // A negative exponent would mean dividing the dividend and losing digits, so the
            // divisor is multiplied instead.
            numerator = _mantissa;
            const std::optional<Wide> scaled = Scale(divisor, -exponent);
            if (!scaled)
                continue;
            divisor = *scaled;
        }
        if (!numerator)
            continue;
        Wide quotient = *numerator / divisor;
        const Wide remainder = *numerator % divisor;
        // The direction comes from the operands' signs, since a quotient truncated to zero has no
        // sign of its own.
        if (Abs(remainder) * 2 >= Abs(divisor))
            quotient += ((*numerator < 0) != (divisor < 0)) ? -1 : 1;
        return Decimal(quotient, target);
    }
    throw std::overflow_error("decimal quotient out of range");
}

// Only removes decimals; a value that already has few enough comes back with its scale unchanged.
// -2.345 to 2 decimals divides -2345 by 10, giving -234 with remainder -5, and ends as -2.35.
Decimal Decimal::Round(int decimals) const
{
    decimals = std::clamp(decimals, 0, MaxScale);
    if (decimals >= _scale)
        return *this;
    const Wide unit = Pow10(_scale - decimals);
    Wide quotient = _mantissa / unit;
    const Wide remainder = _mantissa % unit;
    if (Abs(remainder) * 2 >= unit)
        quotient += _mantissa < 0 ? -1 : 1;
    return Decimal(quotient, decimals);
}

std::string Decimal::ToFixed(int decimals) const
{
    decimals = std::clamp(decimals, 0, MaxScale);
    const Decimal rounded = Round(decimals);
    // Round may return fewer decimals than asked, so the missing zeros are added here: 3.3 at 2
    // decimals becomes 330.
    const std::optional<Wide> scaled = Scale(rounded._mantissa, decimals - rounded._scale);
    if (!scaled)
        throw std::overflow_error("decimal too large to write");
    Wide magnitude = Abs(*scaled);
    std::string digits;
    do {
        digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(magnitude % 10)));
        magnitude /= 10;
    } while (magnitude != 0);
    // Leaves at least one digit before the point: 0.05 at 2 decimals starts as "5", is padded to
    // "005" and becomes "0.05".
    while (static_cast<int>(digits.size()) <= decimals)
        digits.insert(digits.begin(), '0');
    if (decimals > 0)
        digits.insert(digits.end() - decimals, '.');
    if (*scaled < 0)
        digits.insert(digits.begin(), '-');
    return digits;
}

double Decimal::ToDouble() const
{
    return static_cast<double>(_mantissa) / static_cast<double>(Pow10(_scale));
}

std::string Decimal::ToString() const
{
    std::string text = ToFixed(_scale);
    // Only zeros after a point are dropped, so "4.990000" becomes "4.99" and "1200.00" becomes
    // "1200", while a plain "1200" keeps its zeros.
    if (text.find('.') != std::string::npos) {
        while (text.back() == '0')
            text.pop_back();
        if (text.back() == '.')
            text.pop_back();
    }
    return text;
}

} // namespace Morvane::Template

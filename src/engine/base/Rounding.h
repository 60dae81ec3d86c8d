#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

/// Float to integer conversions that name their rounding. Each is defined for every input: NaN gives 0 and values
/// beyond the target's range saturate, where a plain cast would be undefined behaviour.
namespace Engine {

namespace Detail {
/// The first value past `Int`'s maximum, 2 to the power of its value bits. The maximum of a 64-bit integer is not
/// exact in a double, but half of this bound is, and doubling it is exact too.
template <typename Int>
inline constexpr double SaturationBound = static_cast<double>(std::numeric_limits<Int>::max() / 2 + 1) * 2.0;

template <typename Int> constexpr Int Saturate(double value)
{
    if (std::isnan(value))
        return 0;
    if (value <= static_cast<double>(std::numeric_limits<Int>::min()))
        return std::numeric_limits<Int>::min();
    if (value >= SaturationBound<Int>)
        return std::numeric_limits<Int>::max();
    return static_cast<Int>(value);
}
} // namespace Detail

/// Rounds toward zero.
template <typename Int = int32_t> constexpr Int TruncateToInt(double value)
{
    return Detail::Saturate<Int>(std::trunc(value));
}

/// Rounds toward negative infinity.
template <typename Int = int32_t> constexpr Int FloorToInt(double value)
{
    return Detail::Saturate<Int>(std::floor(value));
}

/// Rounds toward positive infinity.
template <typename Int = int32_t> constexpr Int CeilToInt(double value)
{
    return Detail::Saturate<Int>(std::ceil(value));
}

/// Rounds to the nearest integer, halves to the even neighbour (banker's rounding).
template <typename Int = int32_t> constexpr Int RoundHalfEvenToInt(double value)
{
    return Detail::Saturate<Int>(std::nearbyint(value));
}

/// Rounds to the nearest integer, halves away from zero.
template <typename Int = int32_t> constexpr Int RoundHalfAwayToInt(double value)
{
    return Detail::Saturate<Int>(std::round(value));
}

} // namespace Engine

#pragma once

#include <algorithm>
#include <cmath>
#include <limits>

namespace Engine {

/// Whether two floats differ by rounding only: by less than a millionth of the larger magnitude, or, near zero, by
/// less than eight of the smallest floats.
inline bool Approximately(float a, float b)
{
    const float tolerance
        = std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), std::numeric_limits<float>::denorm_min() * 8.0f);
    return std::fabs(a - b) < tolerance;
}

} // namespace Engine

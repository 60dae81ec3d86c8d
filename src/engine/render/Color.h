#pragma once

#include "engine/base/Color.h"

// The colour type itself lives in base/ with its HTML text forms; these are the blends drawing needs.
namespace Engine {

constexpr Color Lerp(const Color& from, const Color& to, float t)
{
    return { from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
        from.a + (to.a - from.a) * t };
}

constexpr Color operator*(const Color& x, const Color& y)
{
    return { x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a };
}

} // namespace Engine

#pragma once

#include "engine/render/Geometry.h"

namespace Engine {

/// The axis-aligned bounds of `rect` once `transform` has placed it: rotation and shear widen them to hold all four
/// corners.
inline Rect TransformedBounds(const Affine2& transform, const Rect& rect)
{
    const glm::vec2 corners[4]
        = { transform.Apply({ rect.Left(), rect.Bottom() }), transform.Apply({ rect.Right(), rect.Bottom() }),
              transform.Apply({ rect.Right(), rect.Top() }), transform.Apply({ rect.Left(), rect.Top() }) };
    float left = corners[0].x, right = left, bottom = corners[0].y, top = bottom;
    for (const auto& c : corners) {
        left = std::min(left, c.x);
        right = std::max(right, c.x);
        bottom = std::min(bottom, c.y);
        top = std::max(top, c.y);
    }
    return Rect::FromEdges(left, bottom, right, top);
}

} // namespace Engine

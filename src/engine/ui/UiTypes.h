#pragma once

#include "engine/reflect/GlmTypes.h"
#include "engine/reflect/Reflect.h"

#include <glm/vec2.hpp>

namespace Engine::UI {

/// Space kept inside a layout group's rectangle, in canvas units. Written "48" (all sides), "24, 48" (horizontal,
/// vertical) or "left, top, right, bottom". A plain value, safe anywhere.
struct Padding {
    float left = 0, top = 0, right = 0, bottom = 0;

    float Horizontal() const { return left + right; }
    float Vertical() const { return top + bottom; }
    /// The start and end of an axis: 0 is left and right, 1 is top and bottom.
    float Start(int axis) const { return axis == 0 ? left : top; }
    float Total(int axis) const { return axis == 0 ? Horizontal() : Vertical(); }
    friend bool operator==(const Padding&, const Padding&) = default;
};

} // namespace Engine::UI

template <> struct Engine::TypeDescriber<Engine::UI::Padding> {
    static TypeInfo Describe();
};

namespace Engine::UI {

/// Where a layout group puts its children when they take less room than it has. A plain enumeration.
enum class Alignment { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };
ENUM_NAMES(Alignment, TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight)

/// The share of spare room before the children along an axis (0 is x, 1 is y, counted from the top): 0, 0.5 or 1.
float AlignmentFraction(Alignment alignment, int axis);

} // namespace Engine::UI

#pragma once

#include <algorithm>
#include <cmath>
#include <glm/vec2.hpp>

namespace Engine {

/// An axis-aligned rectangle: `x`, `y` is its lower-left corner in a y-up space. An empty rectangle (zero or
/// negative size, or NaN) contains nothing; intersecting with it gives an empty rectangle.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    float Left() const { return x; }
    float Right() const { return x + width; }
    float Bottom() const { return y; }
    float Top() const { return y + height; }
    glm::vec2 Center() const { return { x + width * 0.5f, y + height * 0.5f }; }
    bool IsEmpty() const { return !(width > 0 && height > 0); }
    bool Contains(glm::vec2 p) const { return p.x >= x && p.x < Right() && p.y >= y && p.y < Top(); }

    static Rect FromEdges(float left, float bottom, float right, float top)
    {
        return { left, bottom, std::max(0.0f, right - left), std::max(0.0f, top - bottom) };
    }

    friend bool operator==(const Rect&, const Rect&) = default;
};

/// The overlap of two rectangles; nested clips are the intersection of all their ancestors.
inline Rect Intersect(const Rect& a, const Rect& b)
{
    return Rect::FromEdges(std::max(a.Left(), b.Left()), std::max(a.Bottom(), b.Bottom()),
        std::min(a.Right(), b.Right()), std::min(a.Top(), b.Top()));
}

/// A 2D affine transform: p' = (a·x + c·y + tx, b·x + d·y + ty). Composes like matrices: (A * B)(p) = A(B(p)).
/// It has no inverse here; a zero scale collapses everything to a point.
struct Affine2 {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static Affine2 Translation(glm::vec2 t) { return { 1, 0, 0, 1, t.x, t.y }; }
    static Affine2 Scale(glm::vec2 s) { return { s.x, 0, 0, s.y, 0, 0 }; }
    /// Counter-clockwise, in degrees.
    static Affine2 Rotation(float degrees)
    {
        const float radians = degrees * 0.017453292519943295f;
        const float cs = std::cos(radians), sn = std::sin(radians);
        return { cs, sn, -sn, cs, 0, 0 };
    }
    /// Translation · rotation · scale, the usual order of a placed object.
    static Affine2 Trs(glm::vec2 position, float degrees, glm::vec2 scale)
    {
        const float radians = degrees * 0.017453292519943295f;
        const float cs = std::cos(radians), sn = std::sin(radians);
        return { cs * scale.x, sn * scale.x, -sn * scale.y, cs * scale.y, position.x, position.y };
    }

    glm::vec2 Apply(glm::vec2 p) const { return { a * p.x + c * p.y + tx, b * p.x + d * p.y + ty }; }
    glm::vec2 ApplyVector(glm::vec2 v) const { return { a * v.x + c * v.y, b * v.x + d * v.y }; }

    friend Affine2 operator*(const Affine2& m, const Affine2& n)
    {
        return { m.a * n.a + m.c * n.b, m.b * n.a + m.d * n.b, m.a * n.c + m.c * n.d, m.b * n.c + m.d * n.d,
            m.a * n.tx + m.c * n.ty + m.tx, m.b * n.tx + m.d * n.ty + m.ty };
    }
    friend bool operator==(const Affine2&, const Affine2&) = default;
};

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

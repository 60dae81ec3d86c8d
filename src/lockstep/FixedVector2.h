/*
 * Two-component fixed-point vector arithmetic built from the operators of Fixed, usable in
 * constant expressions. Lengths and distances go through SqrMagnitude, and the compound
 * assignments go through the binary operators, so each formula has one place to change. Operands
 * are passed by value and results are new vectors, except that += and -= update their left side.
 */
#pragma once

#include "lockstep/Fixed.h"

namespace Lockstep {

/// A position or direction in simulation space: two fixed-point coordinates.
struct FixedVector2 {
    Fixed X;
    Fixed Y;

    static constexpr FixedVector2 Zero() { return {}; }

    constexpr Fixed SqrMagnitude() const { return X * X + Y * Y; }
    constexpr Fixed Magnitude() const { return SqrMagnitude().Sqrt(); }
    /// The unit vector in this direction; zero for the zero vector.
    constexpr FixedVector2 Normalized() const
    {
        const Fixed length = Magnitude();
        // The test is on the computed length, so the divisions below do not get a zero divisor.
        // For (3, 4) the length is 5 and the result is (3/5, 4/5).
        if (length.Raw == 0)
            return {};
        return { X / length, Y / length };
    }

    static constexpr Fixed Dot(FixedVector2 a, FixedVector2 b) { return a.X * b.X + a.Y * b.Y; }
    // Skips the square root, so compare it with a squared range: 25 for a range of 5.
    static constexpr Fixed DistanceSquared(FixedVector2 a, FixedVector2 b) { return (a - b).SqrMagnitude(); }
    static constexpr Fixed Distance(FixedVector2 a, FixedVector2 b) { return (a - b).Magnitude(); }

    friend constexpr FixedVector2 operator+(FixedVector2 a, FixedVector2 b) { return { a.X + b.X, a.Y + b.Y }; }
    friend constexpr FixedVector2 operator-(FixedVector2 a, FixedVector2 b) { return { a.X - b.X, a.Y - b.Y }; }
    friend constexpr FixedVector2 operator-(FixedVector2 a) { return { -a.X, -a.Y }; }
    friend constexpr FixedVector2 operator*(FixedVector2 a, Fixed s) { return { a.X * s, a.Y * s }; }
    friend constexpr FixedVector2 operator*(Fixed s, FixedVector2 a) { return a * s; }
    friend constexpr FixedVector2 operator/(FixedVector2 a, Fixed s) { return { a.X / s, a.Y / s }; }
    constexpr FixedVector2& operator+=(FixedVector2 other) { return *this = *this + other; }
    constexpr FixedVector2& operator-=(FixedVector2 other) { return *this = *this - other; }

    friend constexpr bool operator==(FixedVector2, FixedVector2) = default;
};

} // namespace Lockstep

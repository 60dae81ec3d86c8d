#pragma once

#include "lockstep/Fixed.h"
#include "lockstep/FixedVector2.h"

#include <cstdint>

namespace Morvane::Template {

/// Presentation numbers turned into the simulation's fixed point, bit for bit the same on every client: floats are
/// first quantised to thousandths (halves to even). This conversion differs on purpose from the tables' and the
/// battle rules' own; do not merge them.
class DeterministicFP final {
public:
    static constexpr int32_t Scale = 1000;

    /// Infinite and NaN give 0. Defined for magnitudes below about 1.4e11.
    static Lockstep::Fixed FromFloat(float value) noexcept;
    static Lockstep::Fixed FromLong(int64_t value) noexcept { return Lockstep::Fixed::FromInt(value); }
    static Lockstep::FixedVector2 FromVector2(float x, float y) noexcept;
};

/// Stateless pseudo-random numbers from a (seed, salt) pair, the same on every client without a shared generator.
class DeterministicRandomHelper final {
public:
    /// In [0, 1), in steps of 2^-24.
    static float Value01(int32_t seed, int32_t salt) noexcept;
    /// (max - min) * Value01 + min in single precision; with min above max the values lie in (max, min].
    static float Range(int32_t seed, int32_t salt, float min, float max) noexcept;
};

} // namespace Morvane::Template

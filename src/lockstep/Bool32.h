#pragma once

#include <cstdint>

namespace Lockstep {

/// A boolean stored in 32 bits, so that state records have no one-byte holes; any nonzero value is true.
struct Bool32 {
    int32_t Value = 0;

    constexpr Bool32() = default;
    constexpr Bool32(bool value)
        : Value(value ? 1 : 0)
    {
    }
    constexpr operator bool() const { return Value != 0; }

    friend constexpr bool operator==(Bool32 a, Bool32 b) { return bool(a) == bool(b); }
};

} // namespace Lockstep

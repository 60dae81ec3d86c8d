#pragma once

#include "engine/device/Bytes.h"

namespace Engine {

/// Bytes from the operating system's cryptographic source, for IVs, keys, tokens and identifiers. Not seeded and
/// not reproducible: game randomness that a test or a replay must repeat comes from the engine's seeded random.
class SecureRandom final {
public:
    /// Throws `std::runtime_error` when the source fails; callers never get weak bytes instead.
    static void Fill(std::span<std::uint8_t> output);
    static Bytes Next(std::size_t count);
};

} // namespace Engine

#include "game/core/util/DeterministicFP.h"

#include <cfenv>
#include <cmath>

namespace Morvane::Template {

Lockstep::Fixed DeterministicFP::FromFloat(float value) noexcept
{
    // nearbyint rounds halves to even in the default rounding mode, which the game never changes.
    const double thousandths = std::nearbyint(static_cast<double>(value) * 1000.0);
    if (!std::isfinite(thousandths))
        return Lockstep::Fixed::Zero();
    const auto whole = static_cast<int64_t>(thousandths);
    return Lockstep::Fixed::FromRaw(whole * Lockstep::Fixed::RawOne / Scale);
}

Lockstep::FixedVector2 DeterministicFP::FromVector2(float x, float y) noexcept
{
    return Lockstep::FixedVector2 { FromFloat(x), FromFloat(y) };
}

float DeterministicRandomHelper::Value01(int32_t seed, int32_t salt) noexcept
{
    uint32_t h = static_cast<uint32_t>(seed) * 0x9E3779B1u + static_cast<uint32_t>(salt) * 0x0466F45Du + 0x3C6EF35Fu;
    h ^= h >> 16;
    h *= 0x85EBCA6Bu;
    h ^= h >> 13;
    h *= 0xC2B2AE35u;
    const uint32_t v = (h & 0xFFFFFFu) ^ (h >> 16);
    return static_cast<float>(v) * (1.0f / 16777216.0f);
}

float DeterministicRandomHelper::Range(int32_t seed, int32_t salt, float min, float max) noexcept
{
    // Two single-precision steps, the product first: -ffp-contract=off keeps them from fusing.
    const float scaled = (max - min) * Value01(seed, salt);
    return scaled + min;
}

} // namespace Morvane::Template

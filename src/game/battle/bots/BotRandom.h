#pragma once

#include "engine/base/Random.h"

#include <cstdint>

namespace Morvane::Template {

/// The seeded generator of one bot: the only random source of its decisions.
class BotRandom final {
public:
    explicit BotRandom(int32_t seed)
        : _random(static_cast<uint32_t>(seed))
    {
    }

    /// A uniform number in [0, 1).
    float Uniform() { return static_cast<float>(_random.NextUInt32() >> 8) * (1.0f / 16777216.0f); }
    /// An integer in [min, max); min when max <= min.
    int32_t Range(int32_t min, int32_t max) { return _random.Range(min, max); }

private:
    Engine::Random _random;
};

} // namespace Morvane::Template

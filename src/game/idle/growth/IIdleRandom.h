#pragma once

namespace Morvane::Template {

/// The idle summon's random source, so that a test can pin the rolls.
class IIdleRandom {
public:
    /// An integer in [minInclusive, maxExclusive).
    virtual int Range(int minInclusive, int maxExclusive) = 0;

protected:
    ~IIdleRandom() = default;
};

} // namespace Morvane::Template

#pragma once

#include <cstdint>

namespace Morvane::Template {

/// A ranking score: the wave reached, then the kills at that wave.
struct IdleRankScore {
    int64_t Wave = 0;
    int64_t KillCount = 0;

    bool IsGreaterThan(const IdleRankScore& other) const
    {
        return Wave > other.Wave || (Wave == other.Wave && KillCount > other.KillCount);
    }
    /// On a tie, this one.
    IdleRankScore MaxWith(const IdleRankScore& other) const { return other.IsGreaterThan(*this) ? other : *this; }
    bool operator==(const IdleRankScore&) const = default;
};

} // namespace Morvane::Template

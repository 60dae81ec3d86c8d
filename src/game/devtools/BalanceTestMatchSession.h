#pragma once

#include <cstdint>

namespace Morvane::Template {

/// Set while a balance-test match runs; player data is never uploaded meanwhile. The sandbox may also give every
/// enemy one defence value and put each new hero of the local player on its captain's cell.
struct BalanceTestMatchSession {
    static inline bool IsActive = false;
    static inline bool HasWaveDefOverride = false;
    static inline int32_t WaveDefOverride = 0;
    static inline bool ForcedPlacementEnabled = false;
};

} // namespace Morvane::Template

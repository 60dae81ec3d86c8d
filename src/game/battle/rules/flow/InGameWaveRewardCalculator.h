#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace Morvane::Template {

struct InGameWaveRewardData;

/// The rewards of the waves cleared in a match, from the wave's reward row: (reward index, amount) entries.
class InGameWaveRewardCalculator final {
public:
    using Filter = std::function<bool(int32_t)>;
    using Entry = std::pair<int32_t, int64_t>;

    /// Skips an index below 1, an amount below 1 and an excluded index; the bonus applies only above 1 and not to
    /// bonus-excluded indices; amount = (bonus or 1) x energy multiplier (1 for multiplier-excluded indices) x
    /// amount, rounded half to even; results below 1 are skipped.
    static std::vector<Entry> BuildEntries(const InGameWaveRewardData& row, float bonusRate, int32_t energyMultiplier,
        const Filter& excludeFilter, const Filter& bonusExcludeFilter, const Filter& multiplierExcludeFilter);
};

} // namespace Morvane::Template

/*
 * Turns one wave reward row into granted amounts in a single pass. Repeated indices are not
 * merged, so each surviving row position gives its own entry, in row order.
 */
#include "game/battle/rules/flow/InGameWaveRewardCalculator.h"

#include "engine/base/Rounding.h"
#include "game/tables/stage/SpecData_InGameWaveReward.h"

#include <algorithm>

namespace Morvane::Template {

std::vector<InGameWaveRewardCalculator::Entry> InGameWaveRewardCalculator::BuildEntries(const InGameWaveRewardData& row,
    float bonusRate, int32_t energyMultiplier, const Filter& excludeFilter, const Filter& bonusExcludeFilter,
    const Filter& multiplierExcludeFilter)
{
    std::vector<Entry> entries;
    // Index and amount are paired by position; the surplus of a longer list is ignored.
    const size_t count = std::min(row.RewardIndex.size(), row.RewardAmount.size());
    for (size_t i = 0; i < count; ++i) {
        const int32_t index = row.RewardIndex[i];
        const int32_t amount = row.RewardAmount[i];
        if (index < 1 || amount < 1 || (excludeFilter && excludeFilter(index)))
            continue;
        const bool bonus = bonusRate > 1 && !(bonusExcludeFilter && bonusExcludeFilter(index));
        const int32_t multiplier = multiplierExcludeFilter && multiplierExcludeFilter(index) ? 1 : energyMultiplier;
        // The cast comes first so that the whole product is computed in double and cannot overflow
        // int32_t.
        const double value = static_cast<double>(bonus ? bonusRate : 1.0f) * multiplier * amount;
        // At rate 1.5 and multiplier 1, amount 3 gives 4.5 and grants 4, while 5 gives 7.5 and
        // grants 8.
        const auto granted = Engine::RoundHalfEvenToInt<int64_t>(value);
        if (granted >= 1)
            entries.emplace_back(index, granted);
    }
    return entries;
}

} // namespace Morvane::Template

/*
 * Turns one wave reward row into a list of payable entries. Each pair passes the exclusion filter,
 * then the bonus and energy factors, rounding and finally the adjuster; a pair that ends below 1
 * is dropped.
 */
#include "game/battle/rules/economy/InGameWaveRewardCalculator.h"

#include "engine/base/Rounding.h"
#include "game/tables/stage/SpecData_InGameWaveReward.h"

#include <algorithm>

namespace Morvane::Template {

InGameWaveRewardCalculator::InGameWaveRewardCalculator(std::shared_ptr<SpecData_InGameWaveReward> specWaveReward)
    : _specWaveReward(std::move(specWaveReward))
{
}

std::vector<InGameWaveRewardCalculator::RewardEntry> InGameWaveRewardCalculator::GetEntries(int wave,
    EDifficultyLevel difficulty, float bonusRate, const IndexFilter& excludeFilter,
    const IndexFilter& bonusExcludeFilter, const AmountAdjuster& amountAdjuster, int energyMultiplier,
    const IndexFilter& multiplierExcludeFilter) const
{
    std::vector<RewardEntry> entries;
    const auto row = _specWaveReward ? _specWaveReward->GetData(wave, difficulty) : SpecRow<InGameWaveRewardData> {};
    if (!row)
        return entries;
    // Pairs are matched by position, so 3 indices with 2 amounts give 2 pairs.
    const size_t count = std::min(row->RewardIndex.size(), row->RewardAmount.size());
    for (size_t i = 0; i < count; ++i) {
        const int index = row->RewardIndex[i];
        const int raw = row->RewardAmount[i];
        if (index < 1 || raw < 1 || (excludeFilter && excludeFilter(index)))
            continue;
        // A rate of 1 or less never reduces a reward: 0.8 leaves the factor at 1.
        const bool bonus = bonusRate > 1.0f && !(bonusExcludeFilter && bonusExcludeFilter(index));
        const float factor = bonus ? bonusRate : 1.0f;
        const int energy = multiplierExcludeFilter && multiplierExcludeFilter(index) ? 1 : energyMultiplier;
        const float x = (factor * static_cast<float>(energy)) * static_cast<float>(raw);
        // Halves go to the even neighbour: 1.5 x 1 x 3 = 4.5 gives 4, while 1.5 x 1 x 5 = 7.5
        // gives 8.
        int amount = Engine::RoundHalfEvenToInt(static_cast<double>(x));
        if (amountAdjuster)
            amount = amountAdjuster(index, amount);
        // Tested after the adjuster, so an adjuster can remove a reward by returning 0.
        if (amount < 1)
            continue;
        entries.push_back(RewardEntry { index, amount, bonus });
    }
    return entries;
}

} // namespace Morvane::Template

#pragma once

#include "game/tables/enums/EDifficultyLevel.h"

#include <functional>
#include <memory>
#include <vector>

namespace Morvane::Template {

class SpecData_InGameWaveReward;

/// The rewards of a cleared wave from the wave reward table, with the bonus rate, filters and the energy multiplier.
class InGameWaveRewardCalculator final {
public:
    struct RewardEntry {
        int RewardIndex = 0;
        int Amount = 0;
        bool IsBonusApplied = false;
    };
    using IndexFilter = std::function<bool(int rewardIndex)>;
    using AmountAdjuster = std::function<int(int rewardIndex, int amount)>;

    explicit InGameWaveRewardCalculator(std::shared_ptr<SpecData_InGameWaveReward> specWaveReward);

    /// Each (index, amount) of the row, in order; empty without the table or row. Any filter may be empty.
    std::vector<RewardEntry> GetEntries(int wave, EDifficultyLevel difficulty, float bonusRate,
        const IndexFilter& excludeFilter, const IndexFilter& bonusExcludeFilter, const AmountAdjuster& amountAdjuster,
        int energyMultiplier, const IndexFilter& multiplierExcludeFilter) const;

private:
    std::shared_ptr<SpecData_InGameWaveReward> _specWaveReward;
};

} // namespace Morvane::Template

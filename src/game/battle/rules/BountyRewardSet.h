#pragma once

#include "engine/reflect/Reflect.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace Morvane::Template {

/// Up to two rewards of a bounty: a reward index and an amount each.
struct BountyRewardSet {
    int32_t FirstIndex = 0;
    int32_t FirstAmount = 0;
    int32_t SecondIndex = 0;
    int32_t SecondAmount = 0;
    FIELDS(BountyRewardSet, FirstIndex, FirstAmount, SecondIndex, SecondAmount)

    bool HasSecond() const noexcept { return SecondIndex >= 1 && SecondAmount > 0; }
    /// The first two (index, amount) pairs of a reward list, as far as both lists reach.
    static BountyRewardSet FromSpec(const std::vector<int>& rewardIndices, const std::vector<int>& rewardAmounts)
    {
        const size_t count = std::min(rewardIndices.size(), rewardAmounts.size());
        BountyRewardSet rewards;
        if (count >= 1) {
            rewards.FirstIndex = rewardIndices[0];
            rewards.FirstAmount = rewardAmounts[0];
        }
        if (count >= 2) {
            rewards.SecondIndex = rewardIndices[1];
            rewards.SecondAmount = rewardAmounts[1];
        }
        return rewards;
    }
};

} // namespace Morvane::Template

#pragma once

#include "game/tables/SpecTable.h"

namespace Morvane::Template {

/// One result of the magic tower's wish.
struct MagicTowerRewardsData {
    FIELDS(MagicTowerRewardsData, Idx, RewardIdx, RewardAmount, weight)

    int Idx = 0;
    int RewardIdx = 0;
    int RewardAmount = 0;
    int weight = 0;
};

/// The magic tower's wishes; no lookup.
class SpecData_MagicTowerRewards final : public SpecTable<MagicTowerRewardsData> {
    SPEC_DATA(SpecData_MagicTowerRewards)

    /// Every weight counts, negative ones too, exactly as the draw walks the rows.
    int GetTotalWeight() const
    {
        int total = 0;
        for (const MagicTowerRewardsData& row : datas)
            total += row.weight;
        return total;
    }
};

} // namespace Morvane::Template

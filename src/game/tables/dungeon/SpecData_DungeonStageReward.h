#pragma once

#include "game/tables/SpecDataIntIndex.h"
#include "game/tables/SpecTable.h"

#include <vector>

namespace Morvane::Template {

/// One row of SpecData_DungeonStageReward.
struct DungeonStageRewardData {
    FIELDS(DungeonStageRewardData, Idx, Stage, RewardIndex, RewardAmount)

    int Idx = 0;
    int Stage = 0;
    int RewardIndex = 0; // 0 or less is no reward
    int RewardAmount = 0;
};

/// Rewards for stages of the retake dungeon cleared.
class SpecData_DungeonStageReward final : public SpecTable<DungeonStageRewardData> {
    SPEC_DATA(SpecData_DungeonStageReward)

    SpecRow<DungeonStageRewardData> GetData(int idx) const { return _byIdx.Get(datas, idx); }
    SpecRow<DungeonStageRewardData> GetRewardByStage(int stage) const { return _byStage.Get(datas, stage); }
    /// A new list of the rewards of stages first … last (both included), table order.
    std::vector<SpecRow<DungeonStageRewardData>> GetRewardsInRange(int first, int last) const
    {
        return datas.Where([&](const DungeonStageRewardData& row) {
            return row.Stage >= first && row.Stage <= last && row.RewardIndex > 0;
        });
    }

private:
    mutable SpecDataIntIndex<DungeonStageRewardData> _byIdx { [](const DungeonStageRewardData& row) {
        return row.Idx;
    } };
    mutable SpecDataIntIndex<DungeonStageRewardData> _byStage { [](const DungeonStageRewardData& row) {
        return row.Stage;
    } };
};

} // namespace Morvane::Template

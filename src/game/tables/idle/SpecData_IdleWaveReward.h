#pragma once

#include "game/tables/SpecTable.h"

#include <vector>

namespace Morvane::Template {

/// The reward for clearing one idle wave.
struct IdleWaveRewardData {
    FIELDS(IdleWaveRewardData, Idx, Wave, RewardIdx, RewardAmount)

    int Idx = 0;
    int Wave = 0;
    std::vector<int> RewardIdx;
    std::vector<int> RewardAmount; // as many as RewardIdx
};

/// The idle waves' clear rewards.
class SpecData_IdleWaveReward final : public SpecTable<IdleWaveRewardData> {
    SPEC_DATA(SpecData_IdleWaveReward)

    /// The wave's first row; raises IdleSheetError when it has none or its lists differ in length.
    SpecRow<IdleWaveRewardData> GetDataByWave(int wave) const;
};

} // namespace Morvane::Template

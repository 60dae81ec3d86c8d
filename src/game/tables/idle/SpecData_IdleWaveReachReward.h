#pragma once

#include "game/tables/SpecTable.h"

#include <vector>

namespace Morvane::Template {

/// A one-time reward for reaching an idle wave.
struct IdleWaveReachRewardData {
    FIELDS(IdleWaveReachRewardData, Idx, Wave, RewardIdx, RewardAmount)

    int Idx = 0; // the claim key
    int Wave = 0;
    int RewardIdx = 0;
    int RewardAmount = 0;
};

/// The idle wave milestones.
class SpecData_IdleWaveReachReward final : public SpecTable<IdleWaveReachRewardData> {
    SPEC_DATA(SpecData_IdleWaveReachReward)

    /// A new list of the rows by wave; raises IdleSheetError on an empty sheet.
    std::vector<SpecRow<IdleWaveReachRewardData>> GetSortedDatas() const;
};

} // namespace Morvane::Template

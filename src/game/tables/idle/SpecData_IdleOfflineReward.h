#pragma once

#include "game/tables/SpecTable.h"

#include <vector>

namespace Morvane::Template {

/// Patrol reward rates from one best wave on.
struct IdleOfflineRewardData {
    FIELDS(IdleOfflineRewardData, Idx, Wave, RewardIdx, RewardAmount)

    int Idx = 0;
    int Wave = 0; // lowest best wave the row applies to
    std::vector<int> RewardIdx;
    std::vector<int> RewardAmount; // per patrol minute
};

/// The patrol (offline) reward rates.
class SpecData_IdleOfflineReward final : public SpecTable<IdleOfflineRewardData> {
    SPEC_DATA(SpecData_IdleOfflineReward)

    /// The row with the highest wave not above `wave`, the earlier of equals; raises IdleSheetError when none is.
    SpecRow<IdleOfflineRewardData> GetDataByWave(int wave) const;
};

} // namespace Morvane::Template

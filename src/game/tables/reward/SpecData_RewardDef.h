#pragma once

#include "game/tables/SpecTable.h"
#include "game/tables/enums/ERewardType.h"

namespace Morvane::Template {

/// One row of SpecData_RewardDef.
struct RewardDefData {
    FIELDS(RewardDefData, idx, RewardType, StartAddress, EndAddress)

    int idx = 0;
    ERewardType RewardType = ERewardType::None;
    int StartAddress = 0; // inclusive
    int EndAddress = 0; // inclusive
};

/// Which kind each reward index is, by ranges; the first matching row wins.
class SpecData_RewardDef final : public SpecTable<RewardDefData> {
    SPEC_DATA(SpecData_RewardDef)

    ERewardType GetRewardTypeByIndex(int rewardIndex) const
    {
        for (const RewardDefData& row : datas)
            if (row.StartAddress <= rewardIndex && rewardIndex <= row.EndAddress)
                return row.RewardType;
        return ERewardType::None;
    }
};

} // namespace Morvane::Template

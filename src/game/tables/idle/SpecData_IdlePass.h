#pragma once

#include "game/tables/SpecTable.h"
#include "game/tables/dungeon/IPassData.h"

#include <vector>

namespace Morvane::Template {

/// One step of the idle pass, reached by wave, with a middle track between the free and the premium one.
struct IdlePassData {
    FIELDS(IdlePassData, Idx, PassStep, Wave, NormalRewardIndex, NormalRewardAmount, MiddleRewardIndex,
        MiddleRewardAmount, PremiumRewardIndex, PremiumRewardAmount)

    int Idx = 0;
    int PassStep = 0;
    int Wave = 0; // unlocks the step; the pass score
    int NormalRewardIndex = 0;
    int NormalRewardAmount = 0;
    int MiddleRewardIndex = 0;
    int MiddleRewardAmount = 0;
    int PremiumRewardIndex = 0;
    int PremiumRewardAmount = 0;

    /// The step as the shared pass record: the wave is its score, and the middle track has no place there.
    IPassData ToPassData() const
    {
        return { Idx, PassStep, Wave, NormalRewardIndex, NormalRewardAmount, PremiumRewardIndex, PremiumRewardAmount };
    }
};

/// The idle pass.
class SpecData_IdlePass final : public SpecTable<IdlePassData> {
    SPEC_DATA(SpecData_IdlePass)

    /// A new list of the rows by step; raises IdleSheetError on an empty sheet.
    std::vector<SpecRow<IdlePassData>> GetSortedDatas() const;
};

} // namespace Morvane::Template

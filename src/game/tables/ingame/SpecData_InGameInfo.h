#pragma once

#include "game/tables/SpecTable.h"

namespace Morvane::Template {

/// One row of SpecData_InGameInfo.
struct InGameInfoData {
    FIELDS(InGameInfoData, Start_Coin, Start_MagicStone, MaxSpellCount, DefaultSummonCost, SummonIncreaseCost,
        BountyInitialCooldown)

    int Start_Coin = 0;
    int Start_MagicStone = 0;
    int MaxSpellCount = 0; // before relic, awakening and captain-skin bonuses
    int DefaultSummonCost = 0;
    int SummonIncreaseCost = 0; // added per summon already made
    int BountyInitialCooldown = 50; // seconds before the first bounty
};

/// Starting values and summon prices of a co-op match; only the first row is used.
class SpecData_InGameInfo final : public SpecTable<InGameInfoData> {
    SPEC_DATA(SpecData_InGameInfo)

    /// The first row, or nothing for an empty table.
    SpecRow<InGameInfoData> GetData() const { return datas.Handle(0); }
};

} // namespace Morvane::Template

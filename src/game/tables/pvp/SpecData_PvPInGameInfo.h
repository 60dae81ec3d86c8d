#pragma once

#include "game/tables/SpecTable.h"

namespace Morvane::Template {

/// One row of SpecData_PvPInGameInfo.
struct PvPInGameInfoData {
    FIELDS(PvPInGameInfoData, Start_Coin, Start_MagicStone, Start_PvpBattlePoint, MaxSpellCount, DefaultSummonCost,
        SummonIncreaseCost, Max_Life, BountyInitialCooldown)

    int Start_Coin = 0;
    int Start_MagicStone = 0;
    int Start_PvpBattlePoint = 0;
    int MaxSpellCount = 0; // carried for the override; the cap comes from SpecData_InGameInfo
    int DefaultSummonCost = 0;
    int SummonIncreaseCost = 0;
    int Max_Life = 0;
    int BountyInitialCooldown = 0;
};

/// Starting values of a PvP match; only the first row is used.
class SpecData_PvPInGameInfo final : public SpecTable<PvPInGameInfoData> {
    SPEC_DATA(SpecData_PvPInGameInfo)

    /// The first row, or nothing for an empty table.
    SpecRow<PvPInGameInfoData> GetData() const { return datas.Handle(0); }
};

} // namespace Morvane::Template

#pragma once

#include "game/tables/SpecTable.h"
#include "game/tables/ingame/SpecData_InGameUpgrade.h"

namespace Morvane::Template {

/// One idle upgrade level: the row of level L prices L to L + 1 and holds the buff that raise adds.
struct IdleInGameUpgradeData {
    FIELDS(IdleInGameUpgradeData, Idx, UpgradeType, UpgradeLevel, RewardIdx, Cost, BuffValue)

    int Idx = 0;
    EInGameUpgradeType UpgradeType = EInGameUpgradeType::None;
    int UpgradeLevel = 0;
    int RewardIdx = 0; // currency paid
    int Cost = 0;
    float BuffValue = 0.0f;
};

/// The idle battle's upgrade prices and buffs.
class SpecData_IdleInGameUpgrade final : public SpecTable<IdleInGameUpgradeData> {
    SPEC_DATA(SpecData_IdleInGameUpgrade)

    SpecRow<IdleInGameUpgradeData> GetByTypeAndLevel(EInGameUpgradeType type, int level) const
    {
        return datas.First(
            [&](const IdleInGameUpgradeData& row) { return row.UpgradeType == type && row.UpgradeLevel == level; });
    }
    /// The type's highest level; raises IdleSheetError when the type has no row.
    int GetMaxLevel(EInGameUpgradeType type) const;
    /// The buffs of levels 1 … level, each rounded to thousandths (halves to even) before they are added.
    float GetAccumulatedBuff(EInGameUpgradeType type, int level) const;
};

} // namespace Morvane::Template

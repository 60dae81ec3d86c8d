#pragma once

#include "game/tables/SpecDataIntIndex.h"
#include "game/tables/SpecTable.h"

namespace Morvane::Template {

/// One row of SpecData_HeroUpgrade.
struct HeroUpgradeData {
    FIELDS(HeroUpgradeData, Idx, Level, CostGold, HeroStone)

    int Idx = 0;
    int Level = 0; // current hero level
    int CostGold = 0; // for the next level
    int HeroStone = 0; // for the next level
};

/// The price of each hero level step, shared by all heroes; the row of level L prices L to L + 1.
class SpecData_HeroUpgrade final : public SpecTable<HeroUpgradeData> {
    SPEC_DATA(SpecData_HeroUpgrade)

    SpecRow<HeroUpgradeData> GetUpgradeData(int level) const { return _byLevel.Get(datas, level); }
    /// True when the level has no row, also for a gap in the middle.
    bool IsMaxLevel(int level) const { return !_byLevel.Get(datas, level); }

private:
    mutable SpecDataIntIndex<HeroUpgradeData> _byLevel { [](const HeroUpgradeData& row) { return row.Level; } };
};

} // namespace Morvane::Template

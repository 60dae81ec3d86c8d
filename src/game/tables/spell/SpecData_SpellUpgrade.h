#pragma once

#include "game/tables/SpecDataIntIndex.h"
#include "game/tables/SpecDataMaxIndex.h"
#include "game/tables/SpecDataPairIndex.h"
#include "game/tables/SpecTable.h"
#include "game/tables/enums/ESpellGrade.h"

#include <climits>

namespace Morvane::Template {

/// One row of SpecData_SpellUpgrade.
struct SpellUpgradeData {
    FIELDS(SpellUpgradeData, Idx, Level, SpellGrade, CostGold, CostMastery, AwakeningPoint)

    int Idx = 0;
    int Level = 0; // current spell level
    ESpellGrade SpellGrade = ESpellGrade::None;
    int CostGold = 0;
    int CostMastery = 0; // cards of the spell consumed
    int AwakeningPoint = 0; // granted when the level is bought
};

/// Out-of-battle spell level steps per grade; the row of (grade, L) prices L to L + 1.
class SpecData_SpellUpgrade final : public SpecTable<SpellUpgradeData> {
    SPEC_DATA(SpecData_SpellUpgrade)

    SpecRow<SpellUpgradeData> GetUpgradeData(int idx) const { return _byIdx.Get(datas, idx); }
    SpecRow<SpellUpgradeData> GetUpgradeData(ESpellGrade grade, int level) const
    {
        return _byGradeLevel.Get(datas, grade, level);
    }
    /// One more than the grade's highest level, as the row of L prices the step to L + 1; 0 without rows.
    int GetMaxLevel(ESpellGrade grade) const
    {
        const int highest = _maxLevelByGrade.Get(datas, grade);
        return highest == INT_MIN ? 0 : highest + 1;
    }

private:
    mutable SpecDataIntIndex<SpellUpgradeData> _byIdx { [](const SpellUpgradeData& row) { return row.Idx; } };
    mutable SpecDataPairIndex<ESpellGrade, int, SpellUpgradeData> _byGradeLevel { [](const SpellUpgradeData& row) {
                                                                                     return row.SpellGrade;
                                                                                 },
        [](const SpellUpgradeData& row) { return row.Level; } };
    mutable SpecDataMaxIndex<ESpellGrade, SpellUpgradeData> _maxLevelByGrade { [](const SpellUpgradeData& row) {
                                                                                  return row.SpellGrade;
                                                                              },
        [](const SpellUpgradeData& row) { return row.Level; }, INT_MIN };
};

} // namespace Morvane::Template

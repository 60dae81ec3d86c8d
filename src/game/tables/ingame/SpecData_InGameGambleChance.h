#pragma once

#include "game/tables/SpecDataIndex.h"
#include "game/tables/SpecDataIntIndex.h"
#include "game/tables/SpecTable.h"
#include "game/tables/enums/ESpellGrade.h"

namespace Morvane::Template {

/// One row of SpecData_InGameGambleChance.
struct InGameGambleChanceData {
    FIELDS(InGameGambleChanceData, Idx, SpellGrade, RewardIndex, MagicStoneCount, Weight)

    int Idx = 0;
    ESpellGrade SpellGrade = ESpellGrade::None; // grade a success yields
    int RewardIndex = 0; // in-battle currency of the price
    int MagicStoneCount = 0; // price of one try
    int Weight = 0; // chance of success in percent, before bonuses
};

/// The slots of the in-battle gambling menu, in table order.
class SpecData_InGameGambleChance final : public SpecTable<InGameGambleChanceData> {
    SPEC_DATA(SpecData_InGameGambleChance)

    SpecRow<InGameGambleChanceData> GetData(int idx) const { return _byIdx.Get(datas, idx); }
    SpecRow<InGameGambleChanceData> GetDataByGrade(ESpellGrade grade) const { return _byGrade.Get(datas, grade); }

private:
    mutable SpecDataIntIndex<InGameGambleChanceData> _byIdx { [](const InGameGambleChanceData& row) {
        return row.Idx;
    } };
    mutable SpecDataIndex<ESpellGrade, InGameGambleChanceData> _byGrade { [](const InGameGambleChanceData& row) {
        return row.SpellGrade;
    } };
};

} // namespace Morvane::Template

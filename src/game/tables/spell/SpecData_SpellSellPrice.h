#pragma once

#include "game/tables/SpecDataIndex.h"
#include "game/tables/SpecTable.h"
#include "game/tables/enums/ESpellGrade.h"

#include <cstdint>

namespace Morvane::Template {

/// One row of SpecData_SpellSellPrice.
struct SpellSellPriceData {
    FIELDS(SpellSellPriceData, idx, SpellGrade, CoinPrice, MagicStonePrice)

    int idx = 0;
    ESpellGrade SpellGrade = ESpellGrade::None;
    int64_t CoinPrice = 0; // not read: the battle works the coin part out from the summon cost
    int64_t MagicStonePrice = 0;
};

/// What selling a spell in battle pays, per grade.
class SpecData_SpellSellPrice final : public SpecTable<SpellSellPriceData> {
    SPEC_DATA(SpecData_SpellSellPrice)

    SpecRow<SpellSellPriceData> GetByGrade(ESpellGrade grade) const { return _byGrade.Get(datas, grade); }

private:
    mutable SpecDataIndex<ESpellGrade, SpellSellPriceData> _byGrade { [](const SpellSellPriceData& row) {
        return row.SpellGrade;
    } };
};

} // namespace Morvane::Template

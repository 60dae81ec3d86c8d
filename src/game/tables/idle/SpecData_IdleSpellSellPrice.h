#pragma once

#include "game/tables/SpecDataIndex.h"
#include "game/tables/SpecTable.h"
#include "game/tables/enums/ESpellGrade.h"

namespace Morvane::Template {

/// What a sold spell of one grade pays in the idle battle.
struct IdleSpellSellPriceData {
    FIELDS(IdleSpellSellPriceData, Idx, SpellGrade, IdleCoinPrice, IdleGemPrice)

    int Idx = 0;
    ESpellGrade SpellGrade = ESpellGrade::None;
    int IdleCoinPrice = 0;
    int IdleGemPrice = 0;
};

/// The idle battle's spell sale prices.
class SpecData_IdleSpellSellPrice final : public SpecTable<IdleSpellSellPriceData> {
    SPEC_DATA(SpecData_IdleSpellSellPrice)

    /// The grade's first row; raises IdleSheetError when it has none.
    SpecRow<IdleSpellSellPriceData> GetByGrade(ESpellGrade grade) const;

private:
    mutable SpecDataIndex<ESpellGrade, IdleSpellSellPriceData> _byGrade { [](const IdleSpellSellPriceData& row) {
        return row.SpellGrade;
    } };
};

} // namespace Morvane::Template

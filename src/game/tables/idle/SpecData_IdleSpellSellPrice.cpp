/*
 * Finds a spell grade's sale prices through the by-grade index, which is given the table's rows on
 * each call, and raises IdleSheetError on a miss.
 */
#include "game/tables/idle/SpecData_IdleSpellSellPrice.h"

#include "game/tables/idle/IdleSheetError.h"

#include <fmt/format.h>

namespace Morvane::Template {

SpecRow<IdleSpellSellPriceData> SpecData_IdleSpellSellPrice::GetByGrade(ESpellGrade grade) const
{
    const auto row = _byGrade.Get(datas, grade);
    if (!row)
        throw IdleSheetError(fmt::format("Idle_SpellSellPrice 시트에 {} 행이 없음", Engine::EnumText(grade)));
    return row;
}

REGISTER_SPEC_DATA(SpecData_IdleSpellSellPrice);

} // namespace Morvane::Template

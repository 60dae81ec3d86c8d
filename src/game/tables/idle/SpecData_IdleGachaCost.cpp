/*
 * Finds the price row of a growth draw by scanning the table, and turns a miss into an
 * IdleSheetError, so callers get a usable row without testing it.
 */
#include "game/tables/idle/SpecData_IdleGachaCost.h"

#include "game/tables/idle/IdleSheetError.h"

#include <fmt/format.h>

namespace Morvane::Template {

SpecRow<IdleGachaCostData> SpecData_IdleGachaCost::Get(EIdleGachaDrawType drawType) const
{
    const auto row = datas.First([&](const IdleGachaCostData& data) { return data.DrawType == drawType; });
    if (!row)
        throw IdleSheetError(fmt::format("Idle_GachaCost 시트에 {} 행이 없음", Engine::EnumText(drawType)));
    return row;
}

REGISTER_SPEC_DATA(SpecData_IdleGachaCost);

} // namespace Morvane::Template

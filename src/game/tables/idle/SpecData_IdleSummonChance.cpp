/*
 * Finds a summon type's grade weights by scanning the rows; the spell-chance GetData override also
 * comes through here, so it raises too when the Normal row is missing.
 */
#include "game/tables/idle/SpecData_IdleSummonChance.h"

#include "game/tables/idle/IdleSheetError.h"

#include <fmt/format.h>

namespace Morvane::Template {

SpecRow<IdleSummonChanceData> SpecData_IdleSummonChance::Get(EIdleSummonType type) const
{
    const auto row = datas.First([&](const IdleSummonChanceData& data) { return data.SummonType == type; });
    if (!row)
        throw IdleSheetError(fmt::format("Idle_SummonChance 시트에 {} 행이 없음", Engine::EnumText(type)));
    return row;
}

REGISTER_SPEC_DATA(SpecData_IdleSummonChance);

} // namespace Morvane::Template

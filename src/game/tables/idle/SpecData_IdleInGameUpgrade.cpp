/*
 * Answers two questions about idle upgrades by walking the rows: how high a type goes, and what
 * its levels add up to.
 */
#include "game/tables/idle/SpecData_IdleInGameUpgrade.h"

#include "game/tables/idle/IdleSheetError.h"
#include "game/tables/ingame/UpgradeBuffSum.h"

#include <fmt/format.h>

namespace Morvane::Template {

int SpecData_IdleInGameUpgrade::GetMaxLevel(EInGameUpgradeType type) const
{
    // Stands for "no row yet", so a type whose rows are all below level 0 also counts as missing.
    int highest = -1;
    for (const IdleInGameUpgradeData& row : datas)
        if (row.UpgradeType == type && row.UpgradeLevel > highest)
            highest = row.UpgradeLevel;
    if (highest == -1)
        throw IdleSheetError(fmt::format("Idle_InGameUpgrade 시트에 {} 행이 없음", Engine::EnumText(type)));
    return highest;
}

float SpecData_IdleInGameUpgrade::GetAccumulatedBuff(EInGameUpgradeType type, int level) const
{
    // Summed as integers and divided once, so float error does not build up: 1250 thousandths give
    // 1.25.
    return static_cast<float>(SumUpgradeBuffThousandths(datas, type, level)) / 1000.0f;
}

REGISTER_SPEC_DATA(SpecData_IdleInGameUpgrade);

} // namespace Morvane::Template

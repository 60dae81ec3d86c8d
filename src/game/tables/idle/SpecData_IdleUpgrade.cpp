/*
 * Reads the idle growth levels: the cards one rise costs, and the level where a category stops.
 */
#include "game/tables/idle/SpecData_IdleUpgrade.h"

#include "game/tables/idle/IdleSheetError.h"

#include <fmt/format.h>

namespace Morvane::Template {

// Asking at the category's maximum level raises, because the highest row prices the rise into that
// level.
int SpecData_IdleUpgrade::GetNeedCount(EIdleGachaCategory category, int level) const
{
    const auto row = datas.First(
        [&](const IdleUpgradeData& data) { return data.UpgradeCategory == category && data.Level == level; });
    if (!row)
        throw IdleSheetError(fmt::format("Idle_Upgrade 시트에 {} Lv{} 행이 없음", Engine::EnumText(category), level));
    return row->NeedCount;
}

int SpecData_IdleUpgrade::GetMaxLevel(EIdleGachaCategory category) const
{
    int highest = -1;
    for (const IdleUpgradeData& row : datas)
        if (row.UpgradeCategory == category && row.Level > highest)
            highest = row.Level;
    if (highest == -1)
        throw IdleSheetError(fmt::format("Idle_Upgrade 시트에 {} 행이 없음", Engine::EnumText(category)));
    // The last row still pays for one more rise: with rows for levels 1 to 9, the maximum is 10.
    return highest + 1;
}

REGISTER_SPEC_DATA(SpecData_IdleUpgrade);

} // namespace Morvane::Template

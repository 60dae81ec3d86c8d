/*
 * Hands out the wave milestones in ascending wave order as a fresh list of handles, leaving the
 * table's own order alone.
 */
#include "game/tables/idle/SpecData_IdleWaveReachReward.h"

#include "game/tables/idle/IdleSheetError.h"

#include <algorithm>

namespace Morvane::Template {

std::vector<SpecRow<IdleWaveReachRewardData>> SpecData_IdleWaveReachReward::GetSortedDatas() const
{
    if (datas.empty())
        throw IdleSheetError("Idle_WaveReachReward 행이 없음 - 시트 확인 필요");
    auto rows = datas.Where([](const IdleWaveReachRewardData&) { return true; });
    // Rows with the same wave may come out in either order, since std::sort is not stable.
    std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a->Wave < b->Wave; });
    return rows;
}

REGISTER_SPEC_DATA(SpecData_IdleWaveReachReward);

} // namespace Morvane::Template

/*
 * Picks the patrol reward row that applies to a best wave, raising IdleSheetError when each row
 * starts above it.
 */
#include "game/tables/idle/SpecData_IdleOfflineReward.h"

#include "game/tables/idle/IdleSheetError.h"

#include <fmt/format.h>

namespace Morvane::Template {

SpecRow<IdleOfflineRewardData> SpecData_IdleOfflineReward::GetDataByWave(int wave) const
{
    SpecRow<IdleOfflineRewardData> found;
    // The sheet needs no order: with rows at waves 20, 1 and 10, wave 15 takes 1, then 10.
    for (size_t i = 0; i < datas.size(); ++i)
        if (datas[i].Wave <= wave && (!found || datas[i].Wave > found->Wave))
            found = datas.Handle(i);
    if (!found)
        throw IdleSheetError(fmt::format("Idle_OfflineReward에 Wave {} 이하 행이 없음", wave));
    return found;
}

REGISTER_SPEC_DATA(SpecData_IdleOfflineReward);

} // namespace Morvane::Template

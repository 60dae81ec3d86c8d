/*
 * Finds the clear reward of exactly one wave, with no fallback to a lower wave, and checks the row
 * before handing it out.
 */
#include "game/tables/idle/SpecData_IdleWaveReward.h"

#include "game/tables/idle/IdleSheetError.h"

#include <fmt/format.h>

namespace Morvane::Template {

SpecRow<IdleWaveRewardData> SpecData_IdleWaveReward::GetDataByWave(int wave) const
{
    const auto row = datas.First([&](const IdleWaveRewardData& data) { return data.Wave == wave; });
    if (!row)
        throw IdleSheetError(fmt::format("Idle_WaveReward에 Wave {} 행이 없음", wave));
    // Equal lengths let one index walk both lists; the check runs per lookup, so only the
    // requested row is examined.
    if (row->RewardIdx.size() != row->RewardAmount.size())
        throw IdleSheetError(fmt::format("Idle_WaveReward Wave {}의 RewardIdx·RewardAmount 개수가 다름", wave));
    return row;
}

REGISTER_SPEC_DATA(SpecData_IdleWaveReward);

} // namespace Morvane::Template

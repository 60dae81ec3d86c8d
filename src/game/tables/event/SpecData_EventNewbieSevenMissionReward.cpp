/*
 * Registers the newcomer event's point track and builds its ordered list. The sort moves row
 * handles in a fresh list, so the table keeps its own order.
 */
#include "game/tables/event/SpecData_EventNewbieSevenMissionReward.h"

#include <algorithm>

namespace Morvane::Template {

REGISTER_SPEC_DATA(SpecData_EventNewbieSevenMissionReward);

std::vector<SpecRow<EventNewbieSevenMissionRewardData>> SpecData_EventNewbieSevenMissionReward::GetSortedDatas() const
{
    auto list = datas.Where([](const EventNewbieSevenMissionRewardData&) { return true; });
    std::ranges::sort(list, {}, [](const SpecRow<EventNewbieSevenMissionRewardData>& row) { return row->RewardOrder; });
    return list;
}

} // namespace Morvane::Template

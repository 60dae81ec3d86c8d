/*
 * Registers the hero skin pass missions and lists one group's missions by ascending Step.
 */
#include "game/tables/event/SpecData_EventHeroSkinPassMission.h"

#include <algorithm>

namespace Morvane::Template {

REGISTER_SPEC_DATA(SpecData_EventHeroSkinPassMission);

void SpecData_EventHeroSkinPassMission::GetGroupSorted(
    int groupIdx, std::vector<SpecRow<EventHeroSkinPassMissionData>>& list) const
{
    datas.FillWhere(list, [groupIdx](const EventHeroSkinPassMissionData& row) { return row.GroupIdx == groupIdx; });
    // This sort is not stable: missions with equal Step come in no defined order.
    std::ranges::sort(list, {}, [](const SpecRow<EventHeroSkinPassMissionData>& row) { return row->Step; });
}

} // namespace Morvane::Template

/*
 * Lists a group's missions by day and finds its last mission day.
 */
#include "game/tables/event/SpecData_SpecialEventMission.h"

#include "game/tables/event/SpecialEventGroups.h"

namespace Morvane::Template {

REGISTER_SPEC_DATA(SpecData_SpecialEventMission);

void SpecData_SpecialEventMission::GetGroupSorted(
    int groupIdx, std::vector<SpecRow<SpecialEventMissionData>>& list) const
{
    SpecialEventGroups::FillSorted(datas, groupIdx, list, &SpecialEventMissionData::Day);
}

int SpecData_SpecialEventMission::GetMaxDay(int groupIdx) const
{
    // Days 1, 3 and 7 give 7: the highest day number, not how many days have missions.
    return SpecialEventGroups::Max(datas, groupIdx, &SpecialEventMissionData::Day);
}

} // namespace Morvane::Template

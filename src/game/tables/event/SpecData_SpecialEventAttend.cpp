/*
 * Finds the attendance reward of a group's day by a linear search, so the first of duplicate days
 * wins, and leaves the highest day to the shared group helper.
 */
#include "game/tables/event/SpecData_SpecialEventAttend.h"

#include "game/tables/event/SpecialEventGroups.h"

namespace Morvane::Template {

REGISTER_SPEC_DATA(SpecData_SpecialEventAttend);

SpecRow<SpecialEventAttendData> SpecData_SpecialEventAttend::GetData(int groupIdx, int day) const
{
    return datas.First([&](const SpecialEventAttendData& row) { return row.GroupIdx == groupIdx && row.Day == day; });
}

int SpecData_SpecialEventAttend::GetMaxDay(int groupIdx) const
{
    return SpecialEventGroups::Max(datas, groupIdx, &SpecialEventAttendData::Day);
}

} // namespace Morvane::Template

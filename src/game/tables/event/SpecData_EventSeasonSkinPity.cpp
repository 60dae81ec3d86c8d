/*
 * Builds a gacha group's milestone list and derives the interval at which its last milestone
 * repeats. The second step needs the ascending order left by the first, as it reads just the last
 * entries.
 */
#include "game/tables/event/SpecData_EventSeasonSkinPity.h"

#include <algorithm>

namespace Morvane::Template {

REGISTER_SPEC_DATA(SpecData_EventSeasonSkinPity);

void SpecData_EventSeasonSkinPity::GetGroupSorted(
    int groupIdx, std::vector<SpecRow<EventSeasonSkinPityData>>& list) const
{
    datas.FillWhere(
        list, [groupIdx](const EventSeasonSkinPityData& row) { return row.GroupIdx == groupIdx && row.DrawCount > 0; });
    std::ranges::sort(list, {}, [](const SpecRow<EventSeasonSkinPityData>& row) { return row->DrawCount; });
}

int SpecData_EventSeasonSkinPity::GetRepeatInterval(const std::vector<SpecRow<EventSeasonSkinPityData>>& sorted)
{
    if (sorted.empty())
        return 0;
    if (sorted.size() == 1)
        return sorted.back()->DrawCount;
    // Milestones at 10, 30 and 60 draws give 60 - 30 = 30.
    return sorted.back()->DrawCount - sorted[sorted.size() - 2]->DrawCount;
}

} // namespace Morvane::Template

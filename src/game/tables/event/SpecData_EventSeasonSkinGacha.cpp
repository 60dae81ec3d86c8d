/*
 * Collects a gacha group's rows, sums their weights and tells which weights are rare, scanning the
 * table on each call.
 */
#include "game/tables/event/SpecData_EventSeasonSkinGacha.h"

namespace Morvane::Template {

REGISTER_SPEC_DATA(SpecData_EventSeasonSkinGacha);

void SpecData_EventSeasonSkinGacha::GetGroup(int groupIdx, std::vector<SpecRow<EventSeasonSkinGachaData>>& list) const
{
    datas.FillWhere(list, [groupIdx](const EventSeasonSkinGachaData& row) { return row.GroupIdx == groupIdx; });
}

int SpecData_EventSeasonSkinGacha::GetTotalWeight(int groupIdx) const
{
    int total = 0;
    for (const auto& row : datas)
        if (row.GroupIdx == groupIdx)
            total += row.Weight;
    return total;
}

bool SpecData_EventSeasonSkinGacha::IsRareWeight(int groupIdx, int weight) const
{
    if (weight < 0)
        return false;
    int lighter = 0;
    // With weights 1, 1, 5 and 9, two rows are lighter than 5, so it is rare; for 9 the third
    // lighter row ends the scan.
    for (const auto& row : datas)
        if (row.GroupIdx == groupIdx && row.Weight < weight && ++lighter >= RareRewardCount)
            return false;
    return true;
}

} // namespace Morvane::Template

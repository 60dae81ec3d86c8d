/*
 * Lists the store products of a season's package group in selling order and checks whether a
 * product belongs to a group.
 */
#include "game/tables/event/SpecData_EventSeasonSkinPackage.h"

#include <algorithm>

namespace Morvane::Template {

REGISTER_SPEC_DATA(SpecData_EventSeasonSkinPackage);

void SpecData_EventSeasonSkinPackage::GetGroupSorted(
    int groupIdx, std::vector<SpecRow<EventSeasonSkinPackageData>>& list) const
{
    datas.FillWhere(list, [groupIdx](const EventSeasonSkinPackageData& row) { return row.GroupIdx == groupIdx; });
    std::ranges::sort(list, {}, [](const SpecRow<EventSeasonSkinPackageData>& row) { return row->SortOrder; });
}

bool SpecData_EventSeasonSkinPackage::ContainsInGroup(int groupIdx, int productIdx) const
{
    // The row handle tests false when no row matches, so an unknown group and a product of another
    // group both give false.
    return static_cast<bool>(datas.First([&](const EventSeasonSkinPackageData& row) {
        return row.GroupIdx == groupIdx && row.ProductIdx == productIdx;
    }));
}

} // namespace Morvane::Template

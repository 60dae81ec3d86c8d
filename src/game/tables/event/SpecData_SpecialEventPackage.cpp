/*
 * Lists a group's packages in their sort order and tells whether a product is among them.
 */
#include "game/tables/event/SpecData_SpecialEventPackage.h"

#include "game/tables/event/SpecialEventGroups.h"

namespace Morvane::Template {

REGISTER_SPEC_DATA(SpecData_SpecialEventPackage);

void SpecData_SpecialEventPackage::GetGroupSorted(
    int groupIdx, std::vector<SpecRow<SpecialEventPackageData>>& list) const
{
    SpecialEventGroups::FillSorted(datas, groupIdx, list, &SpecialEventPackageData::SortOrder);
}

bool SpecData_SpecialEventPackage::ContainsInGroup(int groupIdx, int productIdx) const
{
    // Just the presence of a matching row matters, so the handle becomes a bool; the same product
    // under another group does not count.
    return static_cast<bool>(datas.First([&](const SpecialEventPackageData& row) {
        return row.GroupIdx == groupIdx && row.ProductIdx == productIdx;
    }));
}

} // namespace Morvane::Template

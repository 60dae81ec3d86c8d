#pragma once

#include "game/tables/SpecTable.h"

#include <vector>

namespace Morvane::Template {

/// One store product sold during a special-event season.
struct SpecialEventPackageData {
    FIELDS(SpecialEventPackageData, Idx, GroupIdx, ProductIdx, SortOrder)

    int Idx = 0;
    int GroupIdx = 0;
    int ProductIdx = 0; // a store product number
    int SortOrder = 0;
};

/// The packages of the special event, one group a season.
class SpecData_SpecialEventPackage final : public SpecTable<SpecialEventPackageData> {
    SPEC_DATA(SpecData_SpecialEventPackage)

    /// Clears the list and fills it with the group's rows by `SortOrder`; equal orders keep no defined order.
    void GetGroupSorted(int groupIdx, std::vector<SpecRow<SpecialEventPackageData>>& list) const;
    bool ContainsInGroup(int groupIdx, int productIdx) const;
};

} // namespace Morvane::Template

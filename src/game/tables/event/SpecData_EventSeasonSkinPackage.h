#pragma once

#include "game/tables/SpecTable.h"

#include <vector>

namespace Morvane::Template {

/// A store product sold during the seasons whose package group it is in; bought counts are counted per season.
struct EventSeasonSkinPackageData {
    FIELDS(EventSeasonSkinPackageData, Idx, GroupIdx, ProductIdx, SortOrder)

    int Idx = 0;
    int GroupIdx = 0; // the season's package group
    int ProductIdx = 0;
    int SortOrder = 0;
};

/// The store products of the season-skin seasons.
class SpecData_EventSeasonSkinPackage final : public SpecTable<EventSeasonSkinPackageData> {
    SPEC_DATA(SpecData_EventSeasonSkinPackage)

    /// Clears `list` and fills it with the group's rows by `SortOrder` ascending; equal orders end in no defined order.
    void GetGroupSorted(int groupIdx, std::vector<SpecRow<EventSeasonSkinPackageData>>& list) const;
    bool ContainsInGroup(int groupIdx, int productIdx) const;
};

} // namespace Morvane::Template

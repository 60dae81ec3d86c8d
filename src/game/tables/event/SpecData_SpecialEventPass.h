#pragma once

#include "game/tables/SpecTable.h"
#include "game/tables/dungeon/IPassData.h"

#include <vector>

namespace Morvane::Template {

/// One step of a special-event season's pass; the step's points are the season's pass boxes.
struct SpecialEventPassData : IPassData {
    FIELDS(SpecialEventPassData, GroupIdx)

    int GroupIdx = 0;
};

/// The passes of the special event, one group a season.
class SpecData_SpecialEventPass final : public SpecTable<SpecialEventPassData> {
    SPEC_DATA(SpecData_SpecialEventPass)

    /// Clears the list and fills it with the group's rows by `PassStep`; equal steps keep no defined order.
    void GetGroupSorted(int groupIdx, std::vector<SpecRow<SpecialEventPassData>>& list) const;
};

} // namespace Morvane::Template

#pragma once

#include "game/tables/SpecTable.h"
#include "game/tables/event/SpecialEventPoolCellData.h"

#include <vector>

namespace Morvane::Template {

/// One cell of a special-event gacha wheel.
struct SpecialEventGachaRouletteData : SpecialEventPoolCellData {
    FIELDS(SpecialEventGachaRouletteData)
};

/// The gacha wheels of the special event, one group a season.
class SpecData_SpecialEventGachaRoulette final : public SpecTable<SpecialEventGachaRouletteData> {
    SPEC_DATA(SpecData_SpecialEventGachaRoulette)

    /// Clears the list and fills it with the group's rows in table order.
    void GetGroup(int groupIdx, std::vector<SpecRow<SpecialEventGachaRouletteData>>& list) const;
    int GetTotalWeight(int groupIdx) const;
};

} // namespace Morvane::Template

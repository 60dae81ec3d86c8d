#pragma once

#include "game/tables/SpecTable.h"

#include <vector>

namespace Morvane::Template {

/// One cell of a special-event gacha wheel.
struct SpecialEventGachaRouletteData {
    FIELDS(SpecialEventGachaRouletteData, Idx, GroupIdx, RewardIndex, RewardAmount, Weight)

    int Idx = 0;
    int GroupIdx = 0;
    int RewardIndex = 0;
    int RewardAmount = 0;
    int Weight = 0; // in the draw over the group, cumulative in table order
};

/// The gacha wheels of the special event, one group a season.
class SpecData_SpecialEventGachaRoulette final : public SpecTable<SpecialEventGachaRouletteData> {
    SPEC_DATA(SpecData_SpecialEventGachaRoulette)

    /// Clears the list and fills it with the group's rows in table order.
    void GetGroup(int groupIdx, std::vector<SpecRow<SpecialEventGachaRouletteData>>& list) const;
    int GetTotalWeight(int groupIdx) const;
};

} // namespace Morvane::Template

#pragma once

#include "game/tables/SpecTable.h"

#include <vector>

namespace Morvane::Template {

/// One cell of a special-event minigame's pool.
struct SpecialEventMinigamePumpkinBreakerData {
    FIELDS(SpecialEventMinigamePumpkinBreakerData, Idx, GroupIdx, RewardIndex, RewardAmount, Weight)

    int Idx = 0;
    int GroupIdx = 0;
    int RewardIndex = 0;
    int RewardAmount = 0;
    int Weight = 0; // in the draw over the group, cumulative in table order
};

/// The minigame pools of the special event, one group a season.
class SpecData_SpecialEventMinigamePumpkinBreaker final : public SpecTable<SpecialEventMinigamePumpkinBreakerData> {
    SPEC_DATA(SpecData_SpecialEventMinigamePumpkinBreaker)

    /// Clears the list and fills it with the group's rows in table order.
    void GetGroup(int groupIdx, std::vector<SpecRow<SpecialEventMinigamePumpkinBreakerData>>& list) const;
};

} // namespace Morvane::Template

#pragma once

#include "game/tables/SpecTable.h"

#include <vector>

namespace Morvane::Template {

/// One reward of a special-event jackpot box.
struct SpecialEventGachaJackpotRewardData {
    FIELDS(SpecialEventGachaJackpotRewardData, Idx, BoxIndex, RewardIndex, RewardAmount, Weight)

    int Idx = 0; // the gacha module records under it the non-currency box rewards already won
    int BoxIndex = 0;
    int RewardIndex = 0;
    int RewardAmount = 0;
    int Weight = 0; // in the box's draw, cumulative in table order
};

/// The jackpot boxes of the special event's gacha towers.
class SpecData_SpecialEventGachaJackpotReward final : public SpecTable<SpecialEventGachaJackpotRewardData> {
    SPEC_DATA(SpecData_SpecialEventGachaJackpotReward)

    /// Clears the list and fills it with the box's rows in table order.
    void GetBox(int boxIndex, std::vector<SpecRow<SpecialEventGachaJackpotRewardData>>& list) const
    {
        datas.FillWhere(list, [boxIndex](const SpecialEventGachaJackpotRewardData& row) { return row.BoxIndex == boxIndex; });
    }
};

} // namespace Morvane::Template

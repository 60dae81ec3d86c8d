#pragma once

#include "game/tables/SpecTable.h"

#include <vector>

namespace Morvane::Template {

/// One pity reward of a special-event gacha tower: claimable once the season's draws reach its count.
struct SpecialEventGachaPumpkinTowerPityData {
    FIELDS(SpecialEventGachaPumpkinTowerPityData, Idx, GroupIdx, DrawCount, RewardIndex, RewardAmount)

    int Idx = 0;
    int GroupIdx = 0; // the tower's group
    int DrawCount = 0;
    int RewardIndex = 0;
    int RewardAmount = 0;
};

/// The pity rewards of the special event's gacha towers.
class SpecData_SpecialEventGachaPumpkinTowerPity final : public SpecTable<SpecialEventGachaPumpkinTowerPityData> {
    SPEC_DATA(SpecData_SpecialEventGachaPumpkinTowerPity)

    /// Clears the list and fills it with the group's rows by `DrawCount`, those of 0 or less included; equal counts
    /// keep no defined order.
    void GetGroupSorted(int groupIdx, std::vector<SpecRow<SpecialEventGachaPumpkinTowerPityData>>& list) const;
};

} // namespace Morvane::Template

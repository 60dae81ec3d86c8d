#pragma once

#include "game/tables/SpecTable.h"

#include <vector>

namespace Morvane::Template {

/// One prize of a season-skin gacha pool, drawn by weight.
struct EventSeasonSkinGachaData {
    FIELDS(EventSeasonSkinGachaData, Idx, GroupIdx, RewardIndex, RewardAmount, Weight)

    int Idx = 0;
    int GroupIdx = 0; // the season's gacha group
    int RewardIndex = 0;
    int RewardAmount = 0;
    int Weight = 0;
};

/// The season-skin gacha pools, one group a season.
class SpecData_EventSeasonSkinGacha final : public SpecTable<EventSeasonSkinGachaData> {
    SPEC_DATA(SpecData_EventSeasonSkinGacha)

    /// Rows with one of this many smallest weights of their group are the rare prizes.
    static constexpr int RareRewardCount = 3;

    /// Clears `list` and fills it with the group's rows in table order.
    void GetGroup(int groupIdx, std::vector<SpecRow<EventSeasonSkinGachaData>>& list) const;
    /// The sum of the group's weights; 0 for an empty group.
    int GetTotalWeight(int groupIdx) const;
    /// Whether `weight` is rare in the group: not negative, and fewer than `RareRewardCount` of the group's rows
    /// weigh less. Ties count once each, so more than three rows can be rare.
    bool IsRareWeight(int groupIdx, int weight) const;
};

} // namespace Morvane::Template

#pragma once

#include "game/tables/SpecTable.h"

#include <vector>

namespace Morvane::Template {

/// A milestone of a season-skin gacha: its reward becomes claimable once the season's total draws reach `DrawCount`.
struct EventSeasonSkinPityData {
    FIELDS(EventSeasonSkinPityData, Idx, GroupIdx, DrawCount, RewardIndex, RewardAmount)

    int Idx = 0;
    int GroupIdx = 0; // the season's pity group
    int DrawCount = 0; // 0 or less: never listed
    int RewardIndex = 0;
    int RewardAmount = 0;
};

/// The milestone rewards of the season-skin gachas.
class SpecData_EventSeasonSkinPity final : public SpecTable<EventSeasonSkinPityData> {
    SPEC_DATA(SpecData_EventSeasonSkinPity)

    /// Clears `list` and fills it with the group's rows whose `DrawCount` is above 0, by `DrawCount` ascending;
    /// equal counts end in no defined order.
    void GetGroupSorted(int groupIdx, std::vector<SpecRow<EventSeasonSkinPityData>>& list) const;
    /// The step by which the last milestone of a list sorted as above repeats: the last two milestones' distance,
    /// the only one's count, 0 for none.
    static int GetRepeatInterval(const std::vector<SpecRow<EventSeasonSkinPityData>>& sorted);
};

} // namespace Morvane::Template

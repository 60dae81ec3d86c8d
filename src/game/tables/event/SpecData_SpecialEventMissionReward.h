#pragma once

#include "game/tables/SpecTable.h"

#include <vector>

namespace Morvane::Template {

/// One reward of a special-event season's score track.
struct SpecialEventMissionRewardData {
    FIELDS(SpecialEventMissionRewardData, Idx, GroupIdx, RewardOrder, Score, RewardIndex, RewardAmount)

    int Idx = 0;
    int GroupIdx = 0;
    int RewardOrder = 0; // position on the track; claims are recorded under it
    int Score = 0; // event points needed
    std::vector<int> RewardIndex;
    std::vector<int> RewardAmount; // pairwise, up to the shorter list
};

/// The score tracks of the special event, one group a season.
class SpecData_SpecialEventMissionReward final : public SpecTable<SpecialEventMissionRewardData> {
    SPEC_DATA(SpecData_SpecialEventMissionReward)

    /// Clears the list and fills it with the group's rows by `RewardOrder`; equal orders keep no defined order.
    void GetGroupSorted(int groupIdx, std::vector<SpecRow<SpecialEventMissionRewardData>>& list) const;
    /// The highest `Score` of the group; 0 when none is positive.
    int GetMaxScore(int groupIdx) const;
};

} // namespace Morvane::Template

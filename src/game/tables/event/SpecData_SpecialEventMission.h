#pragma once

#include "game/tables/SpecDataIntIndex.h"
#include "game/tables/SpecTable.h"

#include <vector>

namespace Morvane::Template {

/// One day mission of a special-event season.
struct SpecialEventMissionData {
    FIELDS(SpecialEventMissionData, Idx, GroupIdx, Day, MissionIdx, TargetValue, RewardIndex, RewardValue)

    int Idx = 0; // clears are recorded under it
    int GroupIdx = 0;
    int Day = 0; // the event day from which it counts; 0 or less never counts
    int MissionIdx = 0;
    int TargetValue = 0;
    std::vector<int> RewardIndex;
    std::vector<int> RewardValue; // pairwise, up to the shorter list
};

/// The day missions of the special event, one group a season.
class SpecData_SpecialEventMission final : public SpecTable<SpecialEventMissionData> {
    SPEC_DATA(SpecData_SpecialEventMission)

    SpecRow<SpecialEventMissionData> GetData(int idx) const { return _byIdx.Get(datas, idx); }
    /// Clears the list and fills it with the group's rows by `Day`; equal days keep no defined order.
    void GetGroupSorted(int groupIdx, std::vector<SpecRow<SpecialEventMissionData>>& list) const;
    /// The highest `Day` of the group; 0 when none is positive.
    int GetMaxDay(int groupIdx) const;

private:
    mutable SpecDataIntIndex<SpecialEventMissionData> _byIdx { [](const SpecialEventMissionData& row) {
        return row.Idx;
    } };
};

} // namespace Morvane::Template

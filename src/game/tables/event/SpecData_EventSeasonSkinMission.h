#pragma once

#include "game/tables/SpecDataIntIndex.h"
#include "game/tables/SpecTable.h"

#include <vector>

namespace Morvane::Template {

/// A daily mission of a season-skin season: counted from the UTC midnight of each day, cleared once a day.
struct EventSeasonSkinMissionData {
    FIELDS(EventSeasonSkinMissionData, Idx, GroupIdx, MissionIdx, TargetValue, RewardIndex, RewardValue)

    int Idx = 0; // the key
    int GroupIdx = 0; // the season's mission group
    int MissionIdx = 0; // the mission counted
    int TargetValue = 0;
    int RewardIndex = 0;
    int RewardValue = 0;
};

/// The daily missions of the season-skin seasons.
class SpecData_EventSeasonSkinMission final : public SpecTable<EventSeasonSkinMissionData> {
    SPEC_DATA(SpecData_EventSeasonSkinMission)

    SpecRow<EventSeasonSkinMissionData> GetData(int idx) const { return _byIdx.Get(datas, idx); }
    /// Clears `list` and fills it with the group's rows in table order.
    void GetGroup(int groupIdx, std::vector<SpecRow<EventSeasonSkinMissionData>>& list) const
    {
        datas.FillWhere(list, [groupIdx](const EventSeasonSkinMissionData& row) { return row.GroupIdx == groupIdx; });
    }

private:
    mutable SpecDataIntIndex<EventSeasonSkinMissionData> _byIdx { [](const EventSeasonSkinMissionData& row) {
        return row.Idx;
    } };
};

} // namespace Morvane::Template

#pragma once

#include "game/tables/SpecDataIntIndex.h"
#include "game/tables/SpecTable.h"

#include <vector>

namespace Morvane::Template {

/// One step of a hero-skin pass season: the mission that reaches it and its free and premium rewards.
struct EventHeroSkinPassMissionData {
    FIELDS(EventHeroSkinPassMissionData, Idx, GroupIdx, Step, MissionIdx, TargetValue, NormalRewardIndex,
        NormalRewardAmount, PremiumRewardIndex, PremiumRewardAmount)

    int Idx = 0;
    int GroupIdx = 0; // the season's mission group
    int Step = 0;
    int MissionIdx = 0;
    int TargetValue = 0;
    int NormalRewardIndex = 0;
    int NormalRewardAmount = 0;
    int PremiumRewardIndex = 0;
    int PremiumRewardAmount = 0;
};

/// The steps of the hero-skin pass seasons.
class SpecData_EventHeroSkinPassMission final : public SpecTable<EventHeroSkinPassMissionData> {
    SPEC_DATA(SpecData_EventHeroSkinPassMission)

    SpecRow<EventHeroSkinPassMissionData> GetData(int idx) const { return _byIdx.Get(datas, idx); }
    /// Clears `list` and fills it with the group's rows by `Step` ascending; equal steps end in no defined order.
    void GetGroupSorted(int groupIdx, std::vector<SpecRow<EventHeroSkinPassMissionData>>& list) const;

private:
    mutable SpecDataIntIndex<EventHeroSkinPassMissionData> _byIdx { [](const EventHeroSkinPassMissionData& row) {
        return row.Idx;
    } };
};

} // namespace Morvane::Template

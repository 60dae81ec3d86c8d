#pragma once

#include "game/tables/SpecDataIntIndex.h"
#include "game/tables/SpecTable.h"

#include <vector>

namespace Morvane::Template {

/// One mission of a newcomer event day; its rewards pair up to the shorter array.
struct EventNewbieSevenMissionData {
    FIELDS(EventNewbieSevenMissionData, Idx, Day, MissionIdx, TargetValue, RewardIndex, RewardValue)

    int Idx = 0;
    int Day = 0; // 1 to 7
    int MissionIdx = 0;
    int TargetValue = 0;
    std::vector<int> RewardIndex;
    std::vector<int> RewardValue;
};

/// The missions of the newcomer seven-day event.
class SpecData_EventNewbieSevenMission final : public SpecTable<EventNewbieSevenMissionData> {
    SPEC_DATA(SpecData_EventNewbieSevenMission)

    SpecRow<EventNewbieSevenMissionData> Get(int idx) const { return _byIdx.Get(datas, idx); }

private:
    mutable SpecDataIntIndex<EventNewbieSevenMissionData> _byIdx { [](const EventNewbieSevenMissionData& row) {
        return row.Idx;
    } };
};

} // namespace Morvane::Template

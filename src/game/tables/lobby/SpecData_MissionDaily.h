#pragma once

#include "game/tables/SpecDataIntIndex.h"
#include "game/tables/SpecTable.h"

namespace Morvane::Template {

/// One daily mission.
struct MissionDailyData {
    FIELDS(MissionDailyData, Idx, MissionIdx, TargetValue, RewardIndex, RewardValue, OnScreen_Active)

    int Idx = 0;
    int MissionIdx = 0;
    int TargetValue = 0; // count that completes it
    int RewardIndex = 0;
    int RewardValue = 0;
    bool OnScreen_Active = false; // carried with the row; nothing reads it
};

/// The daily missions.
class SpecData_MissionDaily final : public SpecTable<MissionDailyData> {
    SPEC_DATA(SpecData_MissionDaily)

    SpecRow<MissionDailyData> GetMissionData(int missionIdx) const { return _byMissionIdx.Get(datas, missionIdx); }

private:
    mutable SpecDataIntIndex<MissionDailyData> _byMissionIdx { [](const MissionDailyData& row) {
        return row.MissionIdx;
    } };
};

} // namespace Morvane::Template

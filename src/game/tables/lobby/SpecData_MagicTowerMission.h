#pragma once

#include "game/tables/SpecDataIntIndex.h"
#include "game/tables/SpecTable.h"

namespace Morvane::Template {

/// One mission a magic tower slot can hold.
struct MagicTowerMissionData {
    FIELDS(MagicTowerMissionData, Idx, MissionIdx, TargetValue, RewardIdx, RewardAmount)

    int Idx = 0; // stored in the player's tower slot
    int MissionIdx = 0; // the daily mission whose score the slot counts
    int TargetValue = 0;
    int RewardIdx = 0;
    int RewardAmount = 0;
};

/// The magic tower's missions.
class SpecData_MagicTowerMission final : public SpecTable<MagicTowerMissionData> {
    SPEC_DATA(SpecData_MagicTowerMission)

    SpecRow<MagicTowerMissionData> GetData(int idx) const { return _byIdx.Get(datas, idx); }

private:
    mutable SpecDataIntIndex<MagicTowerMissionData> _byIdx { [](const MagicTowerMissionData& row) { return row.Idx; } };
};

} // namespace Morvane::Template

#pragma once

#include "game/tables/SpecDataIntIndex.h"
#include "game/tables/SpecTable.h"

#include <string>
#include <vector>

namespace Morvane::Template {

/// The kind of slot a mission shows in.
enum class EInGameMissionSlotType : int32_t { Record = 0, Collect = 1 };
ENUM_NAMES(EInGameMissionSlotType, Record, Collect)

/// What an in-battle mission counts; 14 is followed by 100.
enum class EInGameMissionType : int32_t {
    None = 0,
    EnhanceCount = 1,
    KillMonster = 2,
    SellCount = 3,
    CollectCoin = 4,
    CollectMagicStone = 5,
    BountyBeforeWave = 6,
    OwnMythicSpellCount = 7,
    GambleTryCount = 8,
    GambleFailCount = 9,
    GambleMythicSuccessCount = 10,
    GambleMythicFailCount = 11,
    NormalSummonLegendaryCount = 12,
    NormalSummonMythicCount = 13,
    LeaveHeart = 14,
    CollectSpell = 100,
};
ENUM_NAMES(EInGameMissionType, None, EnhanceCount, KillMonster, SellCount, CollectCoin, CollectMagicStone,
    BountyBeforeWave, OwnMythicSpellCount, GambleTryCount, GambleFailCount, GambleMythicSuccessCount,
    GambleMythicFailCount, NormalSummonLegendaryCount, NormalSummonMythicCount, LeaveHeart, CollectSpell)

/// One row of SpecData_InGameMission.
struct InGameMissionData {
    FIELDS(InGameMissionData, idx, MissionIndex, Hidden_Open, MissionSlotType, MissionType, Value, RewardIndex,
        RewardAmount, MissionLocalKey)

    int idx = 0;
    int MissionIndex = 0;
    bool Hidden_Open = false; // true leaves the mission out of the match
    EInGameMissionSlotType MissionSlotType = EInGameMissionSlotType::Record;
    EInGameMissionType MissionType = EInGameMissionType::None;
    std::vector<int> Value; // targets, as each mission type defines them
    int RewardIndex = 0;
    int RewardAmount = 0;
    std::string MissionLocalKey;
};

/// The in-battle missions: the rows not hidden and of a type, in table order.
class SpecData_InGameMission final : public SpecTable<InGameMissionData> {
    SPEC_DATA(SpecData_InGameMission)

    SpecRow<InGameMissionData> GetMissionData(int missionIndex) const
    {
        return _byMissionIndex.Get(datas, missionIndex);
    }

private:
    mutable SpecDataIntIndex<InGameMissionData> _byMissionIndex { [](const InGameMissionData& row) {
        return row.MissionIndex;
    } };
};

} // namespace Morvane::Template

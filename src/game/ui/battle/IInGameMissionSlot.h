#pragma once

#include "game/tables/ingame/SpecData_InGameMission.h"

#include <string>

namespace Morvane::Template {

/// One mission as the mission popup lists it.
struct InGameMissionSlotInfo {
    EInGameMissionSlotType SlotType = EInGameMissionSlotType::Record;
    int MissionIndex = 0;
    int RewardIndex = 0;
    int RewardAmount = 0;
    std::string MissionNameKey;
};

/// One spell a collect mission asks for: its icon on its grade's background, and whether it is owned now.
struct InGameMissionConditionInfo {
    std::string Icon;
    std::string Background;
    bool Met = false;
};

/// A slot of the mission popup, of either kind.
class IInGameMissionSlot {
public:
    virtual void Setup(int missionIndex, int rewardIndex, int rewardAmount, const std::string& missionNameKey) = 0;

protected:
    ~IInGameMissionSlot() = default;
};

} // namespace Morvane::Template

#pragma once

#include "engine/base/DateTime.h"
#include "engine/base/Event.h"
#include "engine/base/Ref.h"
#include "engine/base/Task.h"
#include "game/player/mission/UserNewbieSevenMissionModel.h"

#include <string>

namespace Morvane::Template {

class UserDataManager;
struct EventNewbieSevenMissionData;
struct EventNewbieSevenMissionRewardData;

/// The newcomer seven-day event: it starts on the first valid clock a player sees, unlocks one day of missions a
/// UTC day, and fills a point track with a free and a premium reward per tier.
class INewbieSevenMissionService {
public:
    virtual Engine::Event<>& OnChanged() = 0;
    virtual Engine::Task<> Initialize(Engine::Ref<UserDataManager> userDataManager) = 0;
    /// After the player data came from the backend.
    virtual void NotifyUserDataLoaded() = 0;
    /// The smallest date while the event has not started.
    virtual Engine::DateTime GetEventEndTime() = 0;
    virtual bool IsEventExpired() = 0;
    virtual int GetEventScore() = 0;
    virtual int GetMaxScore() = 0;
    virtual bool IsRewardClaimable(const EventNewbieSevenMissionRewardData& row, ENewbieRewardTrack track) = 0;
    virtual bool IsRewardClaimed(int rewardOrder, ENewbieRewardTrack track) = 0;
    virtual void ClaimReward(const EventNewbieSevenMissionRewardData& row, ENewbieRewardTrack track) = 0;
    virtual bool IsPremiumPurchased() = 0;
    virtual std::string GetPremiumProductId() = 0;
    /// 1 to 7.
    virtual int GetUnlockedDay() = 0;
    virtual bool IsDayUnlocked(int day) = 0;
    /// 0 before the mission's day.
    virtual int GetMissionProgress(const EventNewbieSevenMissionData& row) = 0;
    virtual bool IsMissionClearable(const EventNewbieSevenMissionData& row) = 0;
    virtual bool IsMissionCleared(int missionDataIdx) = 0;
    virtual void ClearMission(const EventNewbieSevenMissionData& row) = 0;

protected:
    ~INewbieSevenMissionService() = default;
};

} // namespace Morvane::Template

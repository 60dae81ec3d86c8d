#pragma once

#include "engine/base/Event.h"
#include "engine/base/Ref.h"
#include "engine/base/Task.h"
#include "game/battle/rules/flow/EGameEndReason.h"
#include "game/services/missions/EAchievementEvent.h"
#include "game/tables/enums/EDifficultyLevel.h"
#include "game/tables/lobby/SpecData_MissionDef.h"
#include "game/tables/lobby/SpecData_MissionReward.h"

namespace Morvane::Template {

class UserDataManager;

/// Mission scores: what the player did, counted by mission type into lifetime, daily and live-event scores; the
/// daily missions' clear flags and the daily and weekly reward tiers. It decides no reward: the mission screens
/// check, mark and grant.
class IMissionService {
public:
    /// Something the mission screens show changed.
    virtual Engine::Event<>& OnMissionUpdate() = 0;
    /// A daily mission was marked cleared (its mission index).
    virtual Engine::Event<int>& OnMissionClear() = 0;
    virtual Engine::Task<> Initialize(Engine::Ref<UserDataManager> userDataManager) = 0;
    /// Daily resets and the login mission.
    virtual void AccumulateLoginScore() = 0;
    virtual int GetDailyMissionScore(int missionIndex) = 0;
    virtual int GetAChievementScore(int missionIndex) = 0;
    virtual bool CanClearMission(int missionIndex) = 0;
    virtual bool IsClearDailyMission(int missionIndex) = 0;
    virtual void ClearDailyMission(int missionIndex) = 0;
    virtual void AddMissionScoreByType(EMissionType type, int amount) = 0;
    virtual void AddIapPurchaseScore(int productIndex, int count) = 0;
    virtual void NotifySpellSold() = 0;
    virtual void NotifySpellMerged() = 0;
    virtual void NotifyAchievement(EAchievementEvent achievement, int value) = 0;
    virtual void NotifyStageResult(bool clear, EDifficultyLevel difficulty, EGameEndReason reason, int remainingLives,
        int maxLives, bool friendMatch)
        = 0;
    virtual int GetMissionRewardScore(EMissionPeriodType period) = 0;
    virtual bool CheckMissionReward(const MissionRewardData* reward) = 0;
    virtual bool IsMissionRewardClaimed(EMissionPeriodType period, int rewardOrder) = 0;
    virtual void ClaimMissionReward(EMissionPeriodType period, int rewardOrder) = 0;

protected:
    ~IMissionService() = default;
};

} // namespace Morvane::Template

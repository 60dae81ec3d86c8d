#pragma once

#include "engine/base/DateTime.h"
#include "engine/base/Event.h"
#include "engine/reflect/Reflect.h"
#include "game/player/IDailyResettable.h"
#include "game/player/UserModel.h"
#include "game/tables/lobby/SpecData_MissionReward.h"

#include <vector>

namespace Morvane::Template {

struct UserDailyMissionScoreSet {
    int _missionIndex = 0;
    bool _missionClear = false;
    FIELDS(UserDailyMissionScoreSet, _missionIndex, _missionClear)
};

struct UserDailyMissionData {
    std::vector<UserDailyMissionScoreSet> _missionScoreList; // flags clear at a reset, entries stay
    Engine::DateTime _lastResetDate;
    Engine::DateTime _lastWeeklyResetDate;
    int _dailyScore = 0;
    int _weeklyScore = 0;
    std::vector<int> _claimedDailyRewardOrders;
    std::vector<int> _claimedWeeklyRewardOrders;
    FIELDS(UserDailyMissionData, _missionScoreList, _lastResetDate, _lastWeeklyResetDate, _dailyScore, _weeklyScore,
        _claimedDailyRewardOrders, _claimedWeeklyRewardOrders)
};

/// The daily missions cleared today, and the daily and weekly reward scores with the steps claimed on each track.
class UserDailyMissionModel final : public UserModel<UserDailyMissionData>, public IDailyResettable {
public:
    explicit UserDailyMissionModel(Engine::Ref<ISaveService> saveService)
        : UserModel(std::move(saveService))
    {
    }

    /// A missing entry is created in memory, not cleared and not saved.
    bool GetMissionClear(int missionIndex) { return Entry(missionIndex)._missionClear; }
    void SetMissionClear(int missionIndex);
    /// To both tracks; nothing below 1.
    void AddRewardScore(int amount);
    /// Every period but Daily is the weekly one.
    int GetRewardScore(EMissionPeriodType periodType) const;
    bool IsRewardClaimed(EMissionPeriodType periodType, int rewardOrder) const;
    void ClaimReward(EMissionPeriodType periodType, int rewardOrder);

    /// The day and the week are checked apart; a new week leaves the day's state alone.
    void PerformDailyResetIfNeeded(const Engine::DateTime& now) override;
    void OnDataLoaded() override { }
    void ResetData() override { _data = {}; }

    Engine::Event<int> OnMissionClearChanged;
    Engine::Event<> OnMissionRewardChanged;

private:
    /// Unsafe: dies with the next entry appended.
    UserDailyMissionScoreSet& Entry(int missionIndex);
    const std::vector<int>& Claimed(EMissionPeriodType periodType) const
    {
        return periodType == EMissionPeriodType::Daily ? _data._claimedDailyRewardOrders
                                                       : _data._claimedWeeklyRewardOrders;
    }
};

} // namespace Morvane::Template

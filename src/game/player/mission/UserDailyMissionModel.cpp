/*
 * Records cleared missions, adds reward points to a daily and a weekly score, and remembers which
 * reward steps were taken on each track. Changes are made in memory first, then announced, then
 * saved. The reset compares the given time with two stored dates, one for each period, and ends in
 * at most one event and one save.
 */
#include "game/player/mission/UserDailyMissionModel.h"

#include "game/core/util/UtilExtensions.h"

#include <algorithm>

namespace Morvane::Template {

UserDailyMissionScoreSet& UserDailyMissionModel::Entry(int missionIndex)
{
    if (auto* entry = FindRecord<&UserDailyMissionScoreSet::_missionIndex>(_data._missionScoreList, missionIndex))
        return *entry;
    return _data._missionScoreList.emplace_back(UserDailyMissionScoreSet { ._missionIndex = missionIndex });
}

void UserDailyMissionModel::SetMissionClear(int missionIndex)
{
    Entry(missionIndex)._missionClear = true;
    OnMissionClearChanged.Raise(missionIndex);
    Save();
}

void UserDailyMissionModel::AddRewardScore(int amount)
{
    if (amount < 1)
        return;
    // One amount feeds both tracks: 30 points on a daily 20 and a weekly 100 give 50 and 130.
    _data._dailyScore += amount;
    _data._weeklyScore += amount;
    OnMissionRewardChanged.Raise();
    Save();
}

int UserDailyMissionModel::GetRewardScore(EMissionPeriodType periodType) const
{
    return periodType == EMissionPeriodType::Daily ? _data._dailyScore : _data._weeklyScore;
}

bool UserDailyMissionModel::IsRewardClaimed(EMissionPeriodType periodType, int rewardOrder) const
{
    // Both calls return a reference to the same stored list, so the two iterators can be compared;
    // a copy returned by value would break this.
    return std::ranges::find(Claimed(periodType), rewardOrder) != Claimed(periodType).end();
}

void UserDailyMissionModel::ClaimReward(EMissionPeriodType periodType, int rewardOrder)
{
    auto& claimed
        = periodType == EMissionPeriodType::Daily ? _data._claimedDailyRewardOrders : _data._claimedWeeklyRewardOrders;
    // Keeps each step in the list at most once; the event and the save below follow either way.
    if (std::ranges::find(claimed, rewardOrder) == claimed.end())
        claimed.push_back(rewardOrder);
    OnMissionRewardChanged.Raise();
    Save();
}

void UserDailyMissionModel::PerformDailyResetIfNeeded(const Engine::DateTime& now)
{
    bool reset = false;
    if (UtilExtensions::IsPast(now, _data._lastResetDate)) {
        _data._lastResetDate = now;
        // These clears do not raise OnMissionClearChanged; the reset is announced through
        // OnMissionRewardChanged alone.
        for (auto& entry : _data._missionScoreList)
            entry._missionClear = false;
        _data._dailyScore = 0;
        _data._claimedDailyRewardOrders.clear();
        reset = true;
    }
    if (UtilExtensions::IsPastWeek(now, _data._lastWeeklyResetDate)) {
        _data._lastWeeklyResetDate = now;
        _data._weeklyScore = 0;
        _data._claimedWeeklyRewardOrders.clear();
        reset = true;
    }
    if (!reset)
        return;
    OnMissionRewardChanged.Raise();
    Save();
}

} // namespace Morvane::Template

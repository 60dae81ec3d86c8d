/*
 * Both setters store the value, raise their event and then save, so a handler already reads the
 * new value from the model. The daily reset goes through the count setter, and loading runs that
 * reset before it raises both events.
 */
#include "game/player/lobby/UserPatrolModel.h"

#include "game/core/util/UtilExtensions.h"

namespace Morvane::Template {

void UserPatrolModel::SetRecentPatrolRewardTime(const Engine::DateTime& time)
{
    _data._patrolRewardTime = time;
    OnPatrolRewardTimeChanged.Raise(time);
    Save();
}

void UserPatrolModel::SetFastPatrolCount(int count)
{
    _data._fastPatrolRewardCount = count;
    OnFastPatrolCountChanged.Raise();
    Save();
}

bool UserPatrolModel::NeedsDailyReset(const Engine::DateTime& now) const
{
    return UtilExtensions::IsPast(now, _data._lastResetDate);
}

void UserPatrolModel::PerformDailyResetIfNeeded(const Engine::DateTime& now)
{
    if (!NeedsDailyReset(now))
        return;
    ResetFastPatrolCount();
    _data._lastResetDate = now;
    // The count's setter has already saved, but with the old date still stored, so the new date
    // needs a save of its own.
    Save();
}

void UserPatrolModel::RaiseAll()
{
    OnPatrolRewardTimeChanged.Raise(_data._patrolRewardTime);
    OnFastPatrolCountChanged.Raise();
}

void UserPatrolModel::OnDataLoaded()
{
    PerformDailyResetIfNeeded(ClockNow());
    RaiseAll();
}

} // namespace Morvane::Template

/*
 * Keeps the two daily ticket counters and the saved ticket dates. Both counters change through one
 * setter that stores, announces and saves, and the daily reset uses it too. A load runs the reset
 * before it announces the counters.
 */
#include "game/player/pvp/UserPvPTicketModel.h"

#include "game/core/util/UtilExtensions.h"

#include <algorithm>

namespace Morvane::Template {

void UserPvPTicketModel::SetCounter(int& field, int count, Engine::Event<int>& changed)
{
    if (count == field)
        return;
    // With 2 stored, an increase by -5 arrives as -3 and is stored as 0.
    field = std::max(0, count);
    changed.Raise(field);
    Save();
}

void UserPvPTicketModel::SetLastGrantDate(const Engine::DateTime& grantDate)
{
    _data._lastGrantDate = grantDate;
    Save();
}

void UserPvPTicketModel::SetLastSeasonClampSeason(int season)
{
    if (season == _data._lastSeasonClampSeason)
        return;
    _data._lastSeasonClampSeason = season;
    Save();
}

void UserPvPTicketModel::UpdateLastResetDate(const Engine::DateTime& now)
{
    _data._lastResetDate = now;
    Save();
}

bool UserPvPTicketModel::NeedsDailyReset(const Engine::DateTime& now) const
{
    return UtilExtensions::IsPast(now, _data._lastResetDate);
}

void UserPvPTicketModel::PerformDailyResetIfNeeded(const Engine::DateTime& now)
{
    if (!NeedsDailyReset(now))
        return;
    ResetDailyPurchaseCount();
    ResetAdsWatchCount();
    // Without this stamp the next call would clear the counters again on the same day.
    _data._lastResetDate = now;
    Save();
}

void UserPvPTicketModel::OnDataLoaded()
{
    PerformDailyResetIfNeeded(ClockNow());
    RaiseCounters();
}

} // namespace Morvane::Template

/*
 * Moves the attendance track on by one day per claim and reopens the claim on a later day. Loading
 * runs the same check, since the day may have changed while the game was closed.
 */
#include "game/player/lobby/UserAttendanceModel.h"

#include "game/core/util/UtilExtensions.h"

namespace Morvane::Template {

void UserAttendanceModel::Claim(const Engine::DateTime& now)
{
    _data._lastClaimDate = now;
    ++_data._currentDay;
    _data._canClaimToday = false;
    OnAttendanceChanged.Raise();
    Save();
}

void UserAttendanceModel::PerformDailyResetIfNeeded(const Engine::DateTime& now)
{
    // Claiming day 7 leaves the current day at 8, above MaxDay, which ends the track.
    if (_data._currentDay > MaxDay) {
        _data._canClaimToday = false;
        Save();
        return;
    }
    if (_data._lastClaimDate == Engine::DateTime::MinValue()) {
        _data._canClaimToday = true;
        Save();
        return;
    }
    if (!UtilExtensions::IsPast(now, _data._lastClaimDate))
        return;
    _data._canClaimToday = true;
    OnAttendanceChanged.Raise();
    Save();
}

void UserAttendanceModel::OnDataLoaded()
{
    PerformDailyResetIfNeeded(ClockNow());
    OnAttendanceChanged.Raise();
}

} // namespace Morvane::Template

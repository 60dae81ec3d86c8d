/*
 * Changes the account data, announces the change where an event exists and saves it. The speed
 * ticket moves through three stored flags: a watched ad allows ReserveSpeedTicketForMatch, the
 * reservation allows ConfirmSpeedTicketUsed, and ClearSpeedTicketMatchActive ends the reservation.
 * Loading runs the daily reset before RaiseAll, so listeners end up with the state after the
 * reset.
 */
#include "game/player/models/UserInfoModel.h"

#include "game/core/util/UtilExtensions.h"

namespace Morvane::Template {

void UserInfoModel::SetLevel(int level)
{
    Change(_data._level, level, OnLevelChanged);
}

void UserInfoModel::SetExp(int exp)
{
    if (exp == _data._exp)
        return;
    // A negative value is stored as 0 and the event carries the stored value: SetExp(-5) at 20
    // experience stores and raises 0.
    _data._exp = std::max(exp, 0);
    OnExpChanged.Raise(_data._exp);
    Save();
}

void UserInfoModel::SetFirstPlayDone(bool done)
{
    // There is no check for an equal value here, so each call raises and saves.
    _data._firstPlayDone = done;
    OnFirstPlayDoneChanged.Raise(done);
    Save();
}

void UserInfoModel::SetAccountLinkRewardClaimed(bool claimed)
{
    Change(_data._accountLinkRewardClaimed, claimed, OnAccountLinkRewardClaimedChanged);
}

void UserInfoModel::SetDiscordRewardClaimed(bool claimed)
{
    Change(_data._discordRewardClaimed, claimed, OnDiscordRewardClaimedChanged);
}

void UserInfoModel::EnsureCreatedDate(const Engine::DateTime& now)
{
    // MinValue means that no date is set yet. Once one is stored this method keeps it, while
    // ApplyServerCreatedDate may still replace it.
    if (_data._createdDateUtc.UtcTicks() != Engine::DateTime::MinValue().UtcTicks())
        return;
    _data._createdDateUtc = now;
    Save();
}

void UserInfoModel::ApplyServerCreatedDate(const std::optional<std::string>& isoCreatedAt)
{
    if (!isoCreatedAt || isoCreatedAt->empty())
        return;
    const auto parsed = Engine::DateTime::ParseIso(*isoCreatedAt);
    if (!parsed || *parsed == _data._createdDateUtc)
        return;
    _data._createdDateUtc = *parsed;
    Save();
}

void UserInfoModel::SetSpeedTicketAdWatched(bool watched)
{
    if (watched == _data._isSpeedTicketAdWatched)
        return;
    _data._isSpeedTicketAdWatched = watched;
    OnSpeedTicketStateChanged.Raise();
    Save();
}

void UserInfoModel::ReserveSpeedTicketForMatch()
{
    if (_data._isSpeedTicketMatchActive || !_data._isSpeedTicketAdWatched || _data._isSpeedTicketUsed)
        return;
    _data._isSpeedTicketMatchActive = true;
    Save();
}

void UserInfoModel::ConfirmSpeedTicketUsed()
{
    // After a daily reset during a match the reservation is still active but the ad flag is off,
    // so this returns until an ad is watched again.
    if (!_data._isSpeedTicketMatchActive || _data._isSpeedTicketUsed || !_data._isSpeedTicketAdWatched)
        return;
    _data._isSpeedTicketUsed = true;
    OnSpeedTicketStateChanged.Raise();
    Save();
}

void UserInfoModel::ClearSpeedTicketMatchActive()
{
    if (!_data._isSpeedTicketMatchActive)
        return;
    _data._isSpeedTicketMatchActive = false;
    Save();
}

void UserInfoModel::PerformDailyResetIfNeeded(const Engine::DateTime& currentTime)
{
    if (!UtilExtensions::IsPast(currentTime, _data._speedTicketLastResetDate))
        return;
    // The reservation stays: it belongs to the match in play, whatever the day.
    _data._isSpeedTicketAdWatched = false;
    _data._isSpeedTicketUsed = false;
    _data._speedTicketLastResetDate = currentTime;
    OnSpeedTicketStateChanged.Raise();
    Save();
}

void UserInfoModel::RaiseAll()
{
    OnLevelChanged.Raise(_data._level);
    OnExpChanged.Raise(_data._exp);
    OnFirstPlayDoneChanged.Raise(_data._firstPlayDone);
    OnAccountLinkRewardClaimedChanged.Raise(_data._accountLinkRewardClaimed);
    OnDiscordRewardClaimedChanged.Raise(_data._discordRewardClaimed);
    OnSpeedTicketStateChanged.Raise();
}

void UserInfoModel::OnDataLoaded()
{
    PerformDailyResetIfNeeded(ClockNow());
    RaiseAll();
}

void UserInfoModel::ResetData()
{
    // The data is replaced before the events, so a listener that reads other fields finds the
    // defaults too.
    _data = {};
    RaiseAll();
}

} // namespace Morvane::Template

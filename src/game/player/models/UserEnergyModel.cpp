#include "game/player/models/UserEnergyModel.h"

#include "game/core/util/UtilExtensions.h"

#include <algorithm>

namespace Morvane::Template {

void UserEnergyModel::SetEnergyRechargeStartTime(const Engine::DateTime& startTime)
{
    if (startTime == _data._energyRechargeStartTime)
        return;
    _data._energyRechargeStartTime = startTime;
    OnEnergyRechargeStartTimeChanged.Raise(startTime.ToUtc());
    Save();
}

void UserEnergyModel::SetEnergyAdsWatchStartTime(const Engine::DateTime& startTime)
{
    if (startTime == _data._energyAdsWatchStartTime)
        return;
    _data._energyAdsWatchStartTime = startTime;
    OnEnergyAdsWatchStartTimeChanged.Raise(startTime.ToUtc());
    Save();
}

void UserEnergyModel::SetDailyEnergyPurchaseCount(int count)
{
    if (count == _data._dailyEnergyPurchaseCount)
        return;
    _data._dailyEnergyPurchaseCount = std::max(count, 0);
    OnDailyEnergyPurchaseCountChanged.Raise(_data._dailyEnergyPurchaseCount);
    Save();
}

void UserEnergyModel::SetEnergyAdsWatchCount(int count)
{
    if (count == _data._energyAdsWatchCount)
        return;
    _data._energyAdsWatchCount = std::max(count, 0);
    OnEnergyAdsWatchCountChanged.Raise(_data._energyAdsWatchCount);
    Save();
}

void UserEnergyModel::SetEnergyMultiplier(int multiplier)
{
    Change(_data._energyMultiplier, multiplier < 2 ? 1 : multiplier, OnEnergyMultiplierChanged);
}

void UserEnergyModel::AddEnergyMultiplyUsed()
{
    ++_data._energyMultiplyUsedToday;
    OnEnergyMultiplyUsageChanged.Raise();
    Save();
}

void UserEnergyModel::RestoreEnergyMultiplyUsed()
{
    if (_data._energyMultiplyUsedToday <= 0)
        return;
    --_data._energyMultiplyUsedToday;
    OnEnergyMultiplyUsageChanged.Raise();
    Save();
}

void UserEnergyModel::SetEnergyMultiplyAdWatched()
{
    if (_data._energyMultiplyAdWatchedToday)
        return;
    _data._energyMultiplyAdWatchedToday = true;
    OnEnergyMultiplyUsageChanged.Raise();
    Save();
}

void UserEnergyModel::SetEnergyMultiplyAdUsed(bool isUsed)
{
    if (isUsed == _data._energyMultiplyAdUsedToday)
        return;
    _data._energyMultiplyAdUsedToday = isUsed;
    OnEnergyMultiplyUsageChanged.Raise();
    Save();
}

void UserEnergyModel::UpdateLastResetDate(const Engine::DateTime& currentTime)
{
    _data._lastResetDate = currentTime;
    Save();
}

bool UserEnergyModel::NeedsDailyReset(const Engine::DateTime& currentTime) const
{
    // Either way: a clock set back to an earlier day resets as well. A clock not anchored yet (year 1) resets
    // nothing, or every start before the first server answer would hand out a fresh day.
    if (currentTime.Year() == 1)
        return false;
    return UtilExtensions::IsDifferentDate(currentTime, _data._lastResetDate);
}

void UserEnergyModel::PerformDailyResetIfNeeded(const Engine::DateTime& currentTime)
{
    if (!NeedsDailyReset(currentTime))
        return;
    if (_data._dailyEnergyPurchaseCount != 0) {
        _data._dailyEnergyPurchaseCount = 0;
        OnDailyEnergyPurchaseCountChanged.Raise(0);
    }
    if (_data._energyAdsWatchCount != 0) {
        _data._energyAdsWatchCount = 0;
        OnEnergyAdsWatchCountChanged.Raise(0);
    }
    _data._energyMultiplyAdWatchedToday = false;
    _data._energyMultiplyAdUsedToday = false;
    _data._energyMultiplyUsedToday = 0;
    OnEnergyMultiplyUsageChanged.Raise();
    _data._lastResetDate = currentTime;
    Save();
}

void UserEnergyModel::RaiseAll()
{
    OnEnergyRechargeStartTimeChanged.Raise(EnergyRechargeStartTimeUtc());
    OnDailyEnergyPurchaseCountChanged.Raise(_data._dailyEnergyPurchaseCount);
    OnEnergyAdsWatchCountChanged.Raise(_data._energyAdsWatchCount);
    OnEnergyAdsWatchStartTimeChanged.Raise(EnergyAdsWatchStartTimeUtc());
    OnEnergyMultiplierChanged.Raise(EnergyMultiplier());
    OnEnergyMultiplyUsageChanged.Raise();
}

void UserEnergyModel::OnDataLoaded()
{
    PerformDailyResetIfNeeded(ClockNow());
    RaiseAll();
}

void UserEnergyModel::ResetData()
{
    _data = {};
    RaiseAll();
}

} // namespace Morvane::Template

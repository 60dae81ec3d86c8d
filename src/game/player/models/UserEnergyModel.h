#pragma once

#include "engine/base/DateTime.h"
#include "engine/base/Event.h"
#include "engine/reflect/Reflect.h"
#include "game/player/IDailyResettable.h"
#include "game/player/UserModel.h"

namespace Morvane::Template {

struct UserEnergyData {
    Engine::DateTime _energyRechargeStartTime;
    int _dailyEnergyPurchaseCount = 0;
    int _energyAdsWatchCount = 0;
    Engine::DateTime _energyAdsWatchStartTime;
    Engine::DateTime _lastResetDate;
    int _energyMultiplier = 1;
    int _energyMultiplyUsedToday = 0;
    bool _energyMultiplyAdWatchedToday = false;
    bool _energyMultiplyAdUsedToday = false;
    FIELDS(UserEnergyData, _energyRechargeStartTime, _dailyEnergyPurchaseCount, _energyAdsWatchCount,
        _energyAdsWatchStartTime, _lastResetDate, _energyMultiplier, _energyMultiplyUsedToday,
        _energyMultiplyAdWatchedToday, _energyMultiplyAdUsedToday)
};

/// The bookkeeping around energy (the amount is a currency): the running recharge, today's purchases and ads, and
/// the chosen entry multiplier with today's use of it.
class UserEnergyModel final : public UserModel<UserEnergyData>, public IDailyResettable {
public:
    explicit UserEnergyModel(Engine::Ref<ISaveService> saveService)
        : UserModel(std::move(saveService))
    {
    }

    Engine::DateTime EnergyRechargeStartTimeUtc() const { return _data._energyRechargeStartTime.ToUtc(); }
    Engine::DateTime EnergyAdsWatchStartTimeUtc() const { return _data._energyAdsWatchStartTime.ToUtc(); }
    int DailyEnergyPurchaseCount() const noexcept { return _data._dailyEnergyPurchaseCount; }
    int EnergyAdsWatchCount() const noexcept { return _data._energyAdsWatchCount; }
    const Engine::DateTime& LastResetDate() const noexcept { return _data._lastResetDate; }
    /// Below 2 reads as 1.
    int EnergyMultiplier() const noexcept { return _data._energyMultiplier < 2 ? 1 : _data._energyMultiplier; }
    int EnergyMultiplyUsedToday() const noexcept { return _data._energyMultiplyUsedToday; }
    bool IsEnergyMultiplyAdWatched() const noexcept { return _data._energyMultiplyAdWatchedToday; }
    bool IsEnergyMultiplyAdUsed() const noexcept { return _data._energyMultiplyAdUsedToday; }

    void SetEnergyRechargeStartTime(const Engine::DateTime& startTime);
    void StartEnergyRecharge(const Engine::DateTime& currentTime) { SetEnergyRechargeStartTime(currentTime); }
    void SetEnergyAdsWatchStartTime(const Engine::DateTime& startTime);
    void SetDailyEnergyPurchaseCount(int count);
    void IncreaseDailyEnergyPurchaseCount(int amount)
    {
        SetDailyEnergyPurchaseCount(_data._dailyEnergyPurchaseCount + amount);
    }
    void ResetDailyEnergyPurchaseCount() { SetDailyEnergyPurchaseCount(0); }
    void SetEnergyAdsWatchCount(int count);
    void IncreaseEnergyAdsWatchCount(int amount) { SetEnergyAdsWatchCount(_data._energyAdsWatchCount + amount); }
    void ResetEnergyAdsWatchCount() { SetEnergyAdsWatchCount(0); }
    void SetEnergyMultiplier(int multiplier);
    void AddEnergyMultiplyUsed();
    void RestoreEnergyMultiplyUsed();
    void SetEnergyMultiplyAdWatched();
    void SetEnergyMultiplyAdUsed(bool isUsed);
    void UpdateLastResetDate(const Engine::DateTime& currentTime);
    bool NeedsDailyReset(const Engine::DateTime& currentTime) const;

    void PerformDailyResetIfNeeded(const Engine::DateTime& currentTime) override;
    void OnDataLoaded() override;
    void ResetData() override;

    Engine::Event<Engine::DateTime> OnEnergyRechargeStartTimeChanged;
    Engine::Event<int> OnDailyEnergyPurchaseCountChanged;
    Engine::Event<int> OnEnergyAdsWatchCountChanged;
    Engine::Event<Engine::DateTime> OnEnergyAdsWatchStartTimeChanged;
    Engine::Event<int> OnEnergyMultiplierChanged;
    Engine::Event<> OnEnergyMultiplyUsageChanged;

private:
    void RaiseAll();
};

} // namespace Morvane::Template

#pragma once

#include "engine/base/DateTime.h"
#include "engine/base/Event.h"
#include "engine/reflect/Reflect.h"
#include "game/player/IDailyResettable.h"
#include "game/player/UserModel.h"

namespace Morvane::Template {

struct UserPvPTicketData {
    int _dailyPurchaseCount = 0; // bought with gems today
    int _adsWatchCount = 0; // ticket ads watched today
    Engine::DateTime _lastGrantDate; // the last daily refill
    Engine::DateTime _lastResetDate;
    Engine::DateTime _lastSeasonClampDate; // older record, read only to migrate players without a clamp season
    int _lastSeasonClampSeason = 0; // the season at whose start the tickets were last cut to the maximum
    FIELDS(UserPvPTicketData, _dailyPurchaseCount, _adsWatchCount, _lastGrantDate, _lastResetDate, _lastSeasonClampDate,
        _lastSeasonClampSeason)
};

/// The daily counters of the PvP ticket shop and the dates of the ticket refills; the tickets themselves are a
/// currency.
class UserPvPTicketModel final : public UserModel<UserPvPTicketData>, public IDailyResettable {
public:
    explicit UserPvPTicketModel(Engine::Ref<ISaveService> saveService)
        : UserModel(std::move(saveService))
    {
    }

    int DailyPurchaseCount() const noexcept { return _data._dailyPurchaseCount; }
    int AdsWatchCount() const noexcept { return _data._adsWatchCount; }
    const Engine::DateTime& LastGrantDate() const noexcept { return _data._lastGrantDate; }
    const Engine::DateTime& LastResetDate() const noexcept { return _data._lastResetDate; }
    const Engine::DateTime& LastSeasonClampDate() const noexcept { return _data._lastSeasonClampDate; }
    int LastSeasonClampSeason() const noexcept { return _data._lastSeasonClampSeason; }
    /// Never below 0.
    void SetDailyPurchaseCount(int count) { SetCounter(_data._dailyPurchaseCount, count, OnDailyPurchaseCountChanged); }
    void IncreaseDailyPurchaseCount(int amount) { SetDailyPurchaseCount(_data._dailyPurchaseCount + amount); }
    void ResetDailyPurchaseCount() { SetDailyPurchaseCount(0); }
    void SetAdsWatchCount(int count) { SetCounter(_data._adsWatchCount, count, OnAdsWatchCountChanged); }
    void IncreaseAdsWatchCount(int amount) { SetAdsWatchCount(_data._adsWatchCount + amount); }
    void ResetAdsWatchCount() { SetAdsWatchCount(0); }
    void SetLastGrantDate(const Engine::DateTime& grantDate);
    void SetLastSeasonClampSeason(int season);
    void UpdateLastResetDate(const Engine::DateTime& now);
    bool NeedsDailyReset(const Engine::DateTime& now) const;

    void PerformDailyResetIfNeeded(const Engine::DateTime& now) override;
    void OnDataLoaded() override;
    void ResetData() override
    {
        _data = {};
        RaiseCounters();
    }

    Engine::Event<int> OnDailyPurchaseCountChanged;
    Engine::Event<int> OnAdsWatchCountChanged;

private:
    void SetCounter(int& field, int count, Engine::Event<int>& changed);
    void RaiseCounters()
    {
        OnDailyPurchaseCountChanged.Raise(_data._dailyPurchaseCount);
        OnAdsWatchCountChanged.Raise(_data._adsWatchCount);
    }
};

} // namespace Morvane::Template

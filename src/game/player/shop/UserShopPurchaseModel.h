#pragma once

#include "engine/base/DateTime.h"
#include "engine/base/Event.h"
#include "engine/reflect/Reflect.h"
#include "game/player/IDailyResettable.h"
#include "game/player/UserModel.h"

#include <vector>

namespace Morvane::Template {

struct UserDailyShopData {
    int _productIndex = 0;
    int _purchaseCount = 0;
    FIELDS(UserDailyShopData, _productIndex, _purchaseCount)
};

struct UserShopPurchaseData {
    Engine::DateTime _lastResetDate;
    std::vector<UserDailyShopData> _dailyShopPurchaseList; // today's, per daily-shop product
    int _adsRefreshCount = 0;
    int _goldRefreshCount = 0;
    std::vector<int> _dailyShopLineupList; // empty: not drawn yet today
    Engine::DateTime _relicGachaAdsWatchTimeUtc; // the relic shop's ad cooldown starts here
    int _gachaBoxAdsWatchCount = 0;
    FIELDS(UserShopPurchaseData, _lastResetDate, _dailyShopPurchaseList, _adsRefreshCount, _goldRefreshCount,
        _dailyShopLineupList, _relicGachaAdsWatchTimeUtc, _gachaBoxAdsWatchCount)
};

/// The lobby's daily shop (today's purchases, lineup and refreshes) and the ad counters of the relic shop and the
/// gacha box.
class UserShopPurchaseModel final : public UserModel<UserShopPurchaseData>, public IDailyResettable {
public:
    explicit UserShopPurchaseModel(Engine::Ref<ISaveService> saveService)
        : UserModel(std::move(saveService))
    {
    }

    /// Creates the entry, not saved.
    int GetPurchaseCount(int productIndex) { return Entry(productIndex)._purchaseCount; }
    void AddPurchaseData(int productIndex, int purchaseCount);
    /// For a new lineup: the listed products with an entry start over, but the excluded one.
    void ResetDailyShopPurchaseCounts(const std::vector<int>& targetProductIndices, int excludeProductIndex);
    const std::vector<int>& DailyShopLineup() const noexcept { return _data._dailyShopLineupList; }
    void SetDailyShopLineup(std::vector<int> lineup);
    int AdsRefreshCount() const noexcept { return _data._adsRefreshCount; }
    int GoldRefreshCount() const noexcept { return _data._goldRefreshCount; }
    void IncreaseAdsRefreshCount();
    void IncreaseGoldRefreshCount();
    const Engine::DateTime& RelicGachaAdsWatchTimeUtc() const noexcept { return _data._relicGachaAdsWatchTimeUtc; }
    void SetRelicGachaAdsWatchTime(const Engine::DateTime& watchTime);
    int GachaBoxAdsWatchCount() const noexcept { return _data._gachaBoxAdsWatchCount; }
    void IncreaseGachaBoxAdsWatchCount();
    const Engine::DateTime& LastResetDate() const noexcept { return _data._lastResetDate; }

    /// A new day: counts, refreshes and the lineup start over; the relic shop's ad time stays.
    void PerformDailyResetIfNeeded(const Engine::DateTime& now) override;
    void OnDataLoaded() override { }
    void ResetData() override { _data = {}; }

    Engine::Event<int> OnShopPurchaseChanged;
    Engine::Event<> OnRefreshCountChanged;
    Engine::Event<Engine::DateTime> OnRelicGachaAdsWatchTimeChanged;
    Engine::Event<> OnGachaBoxAdsWatchCountChanged;

private:
    /// Unsafe: dies with the next entry appended.
    UserDailyShopData& Entry(int productIndex);
};

} // namespace Morvane::Template

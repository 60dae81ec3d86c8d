/*
 * Changes the saved shop state: purchase counts per product, the lineup, refresh counters and ad
 * counters. Apart from the relic watch time, which goes through `Change`, a mutator alters
 * `_data`, raises its event if it has one, and saves last, so handlers already read the new value.
 * Purchase counts are reached through `Entry`, which appends a zero record for an unknown product.
 */
#include "game/player/shop/UserShopPurchaseModel.h"

#include "game/core/util/UtilExtensions.h"

#include <algorithm>

namespace Morvane::Template {

UserDailyShopData& UserShopPurchaseModel::Entry(int productIndex)
{
    if (auto* entry = FindRecord<&UserDailyShopData::_productIndex>(_data._dailyShopPurchaseList, productIndex))
        return *entry;
    return _data._dailyShopPurchaseList.emplace_back(UserDailyShopData { ._productIndex = productIndex });
}

void UserShopPurchaseModel::AddPurchaseData(int productIndex, int purchaseCount)
{
    // The reference is used up within this statement, because a handler of the event below may
    // append an entry and move the list.
    Entry(productIndex)._purchaseCount += purchaseCount;
    OnShopPurchaseChanged.Raise(productIndex);
    Save();
}

void UserShopPurchaseModel::ResetDailyShopPurchaseCounts(
    const std::vector<int>& targetProductIndices, int excludeProductIndex)
{
    // Walks existing entries, so a listed product without one gets none. With targets {3, 5} and 5
    // excluded, product 3 drops to 0 while 5 and 7 keep their counts.
    for (auto& entry : _data._dailyShopPurchaseList)
        if (entry._productIndex != excludeProductIndex
            && std::ranges::find(targetProductIndices, entry._productIndex) != targetProductIndices.end())
            entry._purchaseCount = 0;
    Save();
}

void UserShopPurchaseModel::SetDailyShopLineup(std::vector<int> lineup)
{
    _data._dailyShopLineupList = std::move(lineup);
    Save();
}

void UserShopPurchaseModel::IncreaseAdsRefreshCount()
{
    ++_data._adsRefreshCount;
    OnRefreshCountChanged.Raise();
    Save();
}

void UserShopPurchaseModel::IncreaseGoldRefreshCount()
{
    ++_data._goldRefreshCount;
    OnRefreshCountChanged.Raise();
    Save();
}

void UserShopPurchaseModel::SetRelicGachaAdsWatchTime(const Engine::DateTime& watchTime)
{
    Change(_data._relicGachaAdsWatchTimeUtc, watchTime, OnRelicGachaAdsWatchTimeChanged);
}

void UserShopPurchaseModel::IncreaseGachaBoxAdsWatchCount()
{
    ++_data._gachaBoxAdsWatchCount;
    OnGachaBoxAdsWatchCountChanged.Raise();
    Save();
}

void UserShopPurchaseModel::PerformDailyResetIfNeeded(const Engine::DateTime& now)
{
    if (!UtilExtensions::IsPast(now, _data._lastResetDate))
        return;
    // Stamped with the time of the check, which the next call compares against.
    _data._lastResetDate = now;
    for (auto& entry : _data._dailyShopPurchaseList)
        entry._purchaseCount = 0;
    _data._adsRefreshCount = 0;
    _data._goldRefreshCount = 0;
    _data._gachaBoxAdsWatchCount = 0;
    _data._dailyShopLineupList.clear();
    // Raised once all fields are reset, so a handler reads no leftovers and a lineup it stores is
    // not cleared afterwards.
    OnRefreshCountChanged.Raise();
    OnGachaBoxAdsWatchCountChanged.Raise();
    Save();
}

} // namespace Morvane::Template

/*
 * Counts reward shop purchases per product, creating an entry on first use. The counts return to 0
 * when the week changes, although the check is called through the daily reset.
 */
#include "game/player/shop/UserPvPRewardShopModel.h"

#include "game/core/util/UtilExtensions.h"

namespace Morvane::Template {

UserPvPRewardShopProductData& UserPvPRewardShopModel::Entry(int productIndex)
{
    if (auto* entry = FindRecord<&UserPvPRewardShopProductData::_productIndex>(_data._purchaseList, productIndex))
        return *entry;
    return _data._purchaseList.emplace_back(UserPvPRewardShopProductData { ._productIndex = productIndex });
}

void UserPvPRewardShopModel::AddPurchaseData(int productIndex, int count)
{
    Entry(productIndex)._purchaseCount += count;
    OnPurchaseChanged.Raise(productIndex);
    Save();
}

void UserPvPRewardShopModel::PerformDailyResetIfNeeded(const Engine::DateTime& now)
{
    if (!UtilExtensions::IsPastWeek(now, _data._lastResetDate))
        return;
    // The entries stay in the list with a count of 0.
    for (auto& entry : _data._purchaseList)
        entry._purchaseCount = 0;
    _data._lastResetDate = now;
    // Every product is affected, so -1 is sent in place of a product index.
    OnPurchaseChanged.Raise(-1);
    Save();
}

} // namespace Morvane::Template

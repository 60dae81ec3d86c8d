/*
 * Counts purchases per shop and product within a limit period. Count and period key sit in two
 * maps under the same combined key, and a count is valid only while its stored period equals the
 * one asked for.
 */
#include "game/player/shop/UserExchangeHubModel.h"

#include <stdexcept>

namespace Morvane::Template {

int UserExchangeHubModel::StorageKey(int shopType, int productIdx)
{
    // The range check keeps keys of neighbouring shops apart: shop 3 with product 25 gives
    // 3,000,025.
    if (productIdx < 0 || productIdx >= ProductKeyRange)
        throw std::out_of_range("교역소 상품 Idx가 저장 키 범위를 벗어남 (productIdx)");
    // Wraps for a shop type past 2,147; the build defines the wrap, and no shop type comes near it.
    return shopType * ProductKeyRange + productIdx;
}

int UserExchangeHubModel::GetPurchaseCount(int shopType, int productIdx, int periodKey) const
{
    const int key = StorageKey(shopType, productIdx);
    const int* period = _data._periodKeys.Find(key);
    if (!period || *period != periodKey)
        return 0;
    const int* count = _data._counts.Find(key);
    return count ? *count : 0;
}

void UserExchangeHubModel::AddPurchaseCount(int shopType, int productIdx, int periodKey)
{
    // An outdated count reads as 0, so the first purchase of a new period stores 1.
    const int count = GetPurchaseCount(shopType, productIdx, periodKey) + 1;
    const int key = StorageKey(shopType, productIdx);
    _data._counts.InsertOrAssign(key, count);
    _data._periodKeys.InsertOrAssign(key, periodKey);
    OnPurchaseChanged.Raise(productIdx);
    Save();
}

} // namespace Morvane::Template

/*
 * Records store purchases twice, as an all-time count per product and as a history entry with date
 * and order id. Questions about a date range or the current period are answered from the history,
 * while the unlimited case uses the count. The claims of the reward panel are a separate list that
 * is emptied when the day changes.
 */
#include "game/player/shop/UserIapPurchaseModel.h"

#include "game/core/util/UtilExtensions.h"

#include <algorithm>

namespace Morvane::Template {

UserIapProductData& UserIapPurchaseModel::Entry(int productIdx)
{
    if (auto* entry = FindRecord<&UserIapProductData::_productIdx>(_data._productList, productIdx))
        return *entry;
    return _data._productList.emplace_back(UserIapProductData { ._productIdx = productIdx });
}

void UserIapPurchaseModel::AddPurchaseRecord(int productIdx, const Engine::DateTime& nowUtc, std::string transactionId)
{
    // The reference from Entry is used up within this statement, so a later append cannot leave it
    // dangling.
    ++Entry(productIdx)._purchaseCount;
    _data._purchaseHistory.push_back(IapPurchaseHistory {
        ._purchaseDate = nowUtc, ._productIdx = productIdx, ._transactionId = std::move(transactionId) });
    OnPurchaseCountChanged.Raise(productIdx);
    Save();
}

bool UserIapPurchaseModel::HasGrantedTransaction(std::string_view transactionId) const
{
    // Entries recorded without an order id hold an empty string, so an empty argument would
    // otherwise match them.
    return !transactionId.empty()
        && std::ranges::any_of(
            _data._purchaseHistory, [&](const auto& entry) { return entry._transactionId == transactionId; });
}

bool UserIapPurchaseModel::HasPurchaseSince(int productIdx, const Engine::DateTime& sinceUtc) const
{
    return std::ranges::any_of(_data._purchaseHistory,
        [&](const auto& entry) { return entry._productIdx == productIdx && entry._purchaseDate >= sinceUtc; });
}

int UserIapPurchaseModel::GetPurchaseCountInRange(
    int productIdx, const Engine::DateTime& fromUtc, const Engine::DateTime& toUtc) const
{
    int count = 0;
    for (auto entry = _data._purchaseHistory.rbegin(); entry != _data._purchaseHistory.rend(); ++entry) {
        // Stopping here relies on the history running from oldest to newest. Entries at or after
        // the end date are passed over without stopping, since older ones may still fall in the
        // range.
        if (entry->_purchaseDate < fromUtc)
            break;
        if (entry->_productIdx == productIdx && entry->_purchaseDate < toUtc)
            ++count;
    }
    return count;
}

int UserIapPurchaseModel::GetPeriodPurchaseCount(
    int productIdx, EProductPeriodType periodType, const Engine::DateTime& nowUtc)
{
    // Without a period the all-time count answers directly. That call may append an entry for an
    // unknown product, which is why this method is not const.
    if (periodType == EProductPeriodType::None)
        return GetPurchaseCount(productIdx);
    const auto isEarlierPeriod = [&](const Engine::DateTime& date) {
        switch (periodType) {
        case EProductPeriodType::Daily:
            return UtilExtensions::IsPast(nowUtc, date);
        case EProductPeriodType::Weekly:
            return UtilExtensions::IsPastWeek(nowUtc, date);
        case EProductPeriodType::Monthly:
            return UtilExtensions::IsPastMonth(nowUtc, date);
        default:
            // A period type not handled above never ends the walk, so the product's whole history
            // is counted.
            return false;
        }
    };
    int count = 0;
    for (auto entry = _data._purchaseHistory.rbegin(); entry != _data._purchaseHistory.rend(); ++entry) {
        // With one purchase yesterday and two today, a daily count takes the two and stops at
        // yesterday's. The check comes before the product comparison, so another product's older
        // entry ends the walk as well.
        if (isEarlierPeriod(entry->_purchaseDate))
            break;
        if (entry->_productIdx == productIdx)
            ++count;
    }
    return count;
}

bool UserIapPurchaseModel::IsAggroRewardClaimed(int index) const
{
    return std::ranges::find(_data._claimedAggroIndexList, index) != _data._claimedAggroIndexList.end();
}

void UserIapPurchaseModel::ClaimAggroReward(int index)
{
    // A repeated claim leaves the list alone and causes neither an event nor a save.
    if (IsAggroRewardClaimed(index))
        return;
    _data._claimedAggroIndexList.push_back(index);
    OnAggroRewardChanged.Raise();
    Save();
}

void UserIapPurchaseModel::PerformDailyResetIfNeeded(const Engine::DateTime& now)
{
    if (!UtilExtensions::IsPast(now, _data._aggroRewardResetDate))
        return;
    _data._aggroRewardResetDate = now;
    _data._claimedAggroIndexList.clear();
    OnAggroRewardChanged.Raise();
    Save();
}

} // namespace Morvane::Template

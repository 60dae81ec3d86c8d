/*
 * Tracks which package offers are exposed, with a start date and an outstanding count for each.
 * Registering an exposure also raises the product's daily and total register counts, while plain
 * activation leaves both untouched. Consuming or clearing exposures can remove the entry, but the
 * register counts stay. Used once-only conditions are kept in their own list.
 */
#include "game/player/shop/UserPackageModel.h"

#include "game/core/util/UtilExtensions.h"

#include <algorithm>

namespace Morvane::Template {

int UserPackageModel::CountOf(const std::vector<UserPackageCountEntry>& list, int productIdx)
{
    const auto* entry = FindRecord<&UserPackageCountEntry::_productIdx>(list, productIdx);
    return entry ? entry->_count : 0;
}

void UserPackageModel::Increment(std::vector<UserPackageCountEntry>& list, int productIdx)
{
    if (auto* entry = FindRecord<&UserPackageCountEntry::_productIdx>(list, productIdx))
        ++entry->_count;
    else
        list.push_back(UserPackageCountEntry { ._productIdx = productIdx, ._count = 1 });
}

void UserPackageModel::Remove(int productIdx)
{
    // Erasing moves the later entries, so pointers obtained from Find must not be used after this
    // call.
    std::erase_if(_data._packageList, [productIdx](const auto& entry) { return entry._productIdx == productIdx; });
}

void UserPackageModel::ActivatePackage(int productIdx, const Engine::DateTime& nowUtc)
{
    // An offer already exposed keeps its start date and count, and no event is raised.
    if (Find(productIdx))
        return;
    _data._packageList.push_back(
        UserPackageEntry { ._productIdx = productIdx, ._startDate = nowUtc, ._activeCount = 1 });
    OnPackageActivated.Raise(productIdx);
    Save();
}

void UserPackageModel::RegisterExposure(int productIdx, const Engine::DateTime& nowUtc)
{
    if (auto* entry = Find(productIdx)) {
        // The new start date applies to the whole entry, including exposures still outstanding
        // from before.
        entry->_startDate = nowUtc;
        ++entry->_activeCount;
    } else {
        _data._packageList.push_back(
            UserPackageEntry { ._productIdx = productIdx, ._startDate = nowUtc, ._activeCount = 1 });
    }
    // The daily list starts over with each reset, whereas the total list keeps growing, so both
    // are counted here.
    Increment(_data._dailyRegisterList, productIdx);
    Increment(_data._totalRegisterList, productIdx);
    OnPackageActivated.Raise(productIdx);
    Save();
}

void UserPackageModel::ConsumeExposure(int productIdx)
{
    auto* entry = Find(productIdx);
    if (!entry)
        return;
    // From 2 the count drops to 1 and the entry stays; from 1 it drops to 0 and the entry is
    // removed. After that the pointer is no longer valid, so the code below works with the index
    // alone.
    if (--entry->_activeCount < 1)
        Remove(productIdx);
    OnPackageExposureChanged.Raise(productIdx);
    Save();
}

void UserPackageModel::ClearExposure(int productIdx)
{
    if (!Find(productIdx))
        return;
    Remove(productIdx);
    OnPackageExposureChanged.Raise(productIdx);
    Save();
}

int UserPackageModel::GetActiveCount(int productIdx) const
{
    const auto* entry = Find(productIdx);
    return entry ? entry->_activeCount : 0;
}

std::optional<Engine::DateTime> UserPackageModel::TryGetStartDate(int productIdx) const
{
    const auto* entry = Find(productIdx);
    return entry ? std::optional(entry->_startDate) : std::nullopt;
}

bool UserPackageModel::IsOnceConditionConsumed(int conditionKey, int scopeA, int scopeB) const
{
    return std::ranges::any_of(_data._consumedOnceConditionEntries, [&](const auto& entry) {
        // All three numbers must match: key 7 used with scopes 1 and 0 is still unused with scopes
        // 2 and 0.
        return entry._conditionKey == conditionKey && entry._scopeA == scopeA && entry._scopeB == scopeB;
    });
}

void UserPackageModel::ConsumeOnceCondition(int conditionKey, int scopeA, int scopeB)
{
    if (IsOnceConditionConsumed(conditionKey, scopeA, scopeB))
        return;
    _data._consumedOnceConditionEntries.push_back(
        UserPackageOnceConditionEntry { ._conditionKey = conditionKey, ._scopeA = scopeA, ._scopeB = scopeB });
    Save();
}

void UserPackageModel::PerformDailyResetIfNeeded(const Engine::DateTime& now)
{
    if (!UtilExtensions::IsPast(now, _data._lastDailyResetDate))
        return;
    // Only today's register counts are dropped; exposures, totals and used conditions outlast the
    // day.
    _data._dailyRegisterList.clear();
    _data._lastDailyResetDate = now;
    Save();
}

} // namespace Morvane::Template

#pragma once

#include "engine/base/DateTime.h"
#include "game/core/util/UtilExtensions.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace Morvane::Template::EventClaimCounters {

/// Counts a free or an ad-watch claim in a record with `_freeClaimedCount`, `_adClaimedCount`, `_adClaimedToday`,
/// `_freeClaimDate` and `_adClaimDate`; the ad count of today starts over on a new UTC day.
template <typename Data> void RecordFreeClaim(Data& data, bool isAdClaim, const Engine::DateTime& nowUtc)
{
    if (isAdClaim) {
        ++data._adClaimedCount;
        data._adClaimedToday = UtilExtensions::IsPast(nowUtc, data._adClaimDate) ? 1 : data._adClaimedToday + 1;
        data._adClaimDate = nowUtc;
    } else {
        ++data._freeClaimedCount;
        data._freeClaimDate = nowUtc;
    }
}

/// The ad claims of a free reward that count against the limit: the season's, or today's where the free reward
/// starts again every UTC day; the whole limit while the clock is not known yet.
template <typename Model>
int CountedAdClaims(const Model& model, bool dailyReset, const std::optional<Engine::DateTime>& nowUtc, int limit)
{
    if (!dailyReset)
        return model.AdClaimedCount();
    if (!nowUtc)
        return limit;
    return UtilExtensions::IsPast(*nowUtc, model.AdClaimDate()) ? 0 : model.AdClaimedToday();
}

/// What a season's free reward offers now, in an enum of `FreeAvailable`, `AdAvailable` and `Exhausted`: the free
/// claim (once a season, or once a UTC day where it starts again daily), else an ad claim below the limit. A daily
/// reward offers nothing while the clock is not known yet.
template <typename State, typename Model>
State FreeRewardState(const Model& model, bool dailyReset, const std::optional<Engine::DateTime>& nowUtc, int limit)
{
    if (dailyReset) {
        if (!nowUtc)
            return State::Exhausted;
        // Never claimed is the smallest date, always an earlier day.
        if (UtilExtensions::IsPast(*nowUtc, model.FreeClaimDate()))
            return State::FreeAvailable;
    } else if (model.FreeClaimedCount() == 0) {
        return State::FreeAvailable;
    }
    return CountedAdClaims(model, dailyReset, nowUtc, limit) < limit ? State::AdAvailable : State::Exhausted;
}

/// The purchases of a product in a list of sets with `_productIdx` and `_count`; 0 without a set.
template <typename Set> int PurchaseCount(const std::vector<Set>& purchases, int productIdx)
{
    const auto found = std::ranges::find(purchases, productIdx, &Set::_productIdx);
    return found == purchases.end() ? 0 : found->_count;
}

template <typename Set> void AddPurchase(std::vector<Set>& purchases, int productIdx)
{
    const auto found = std::ranges::find(purchases, productIdx, &Set::_productIdx);
    if (found != purchases.end())
        ++found->_count;
    else
        purchases.push_back(Set { ._productIdx = productIdx, ._count = 1 });
}

/// Appends a value a list does not hold yet.
inline void AddOnce(std::vector<int>& list, int value)
{
    if (std::ranges::find(list, value) == list.end())
        list.push_back(value);
}

inline bool Contains(const std::vector<int>& list, int value)
{
    return std::ranges::find(list, value) != list.end();
}

} // namespace Morvane::Template::EventClaimCounters

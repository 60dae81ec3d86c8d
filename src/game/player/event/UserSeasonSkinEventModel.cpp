/*
 * Changes the record of one season-skin event and announces each change. The mutators edit `_data`
 * first, then raise an event, then call `Save`, so a listener already reads the new values. Draws
 * have their own event; the other changes raise `OnChanged`.
 */
#include "game/player/event/UserSeasonSkinEventModel.h"

#include "game/core/util/UtilExtensions.h"
#include "game/player/event/EventClaimCounters.h"

namespace Morvane::Template {

namespace Claims = EventClaimCounters;

void UserSeasonSkinEventModel::ApplySeason(int seasonIdx)
{
    _data = {};
    _data._seasonIdx = seasonIdx;
    OnChanged.Raise();
    // The new record starts at 0 draws; without this, listeners of the draw count alone would keep
    // the previous season's number.
    OnDrawCountChanged.Raise(0);
    Save();
}

void UserSeasonSkinEventModel::AddDrawCount(int count)
{
    if (count < 1)
        return;
    _data._totalDrawCount += count;
    OnDrawCountChanged.Raise(_data._totalDrawCount);
    Save();
}

void UserSeasonSkinEventModel::AddClaimedCyclePity()
{
    ++_data._claimedCyclePityCount;
    Changed();
}

bool UserSeasonSkinEventModel::IsPityClaimed(int drawCount) const
{
    return Claims::Contains(_data._claimedPityList, drawCount);
}

void UserSeasonSkinEventModel::SetPityClaimed(int drawCount)
{
    Claims::AddOnce(_data._claimedPityList, drawCount);
    Changed();
}

int UserSeasonSkinEventModel::GetExchangePurchaseCount(int productIdx) const
{
    return Claims::PurchaseCount(_data._exchangePurchases, productIdx);
}

void UserSeasonSkinEventModel::AddExchangePurchase(int productIdx)
{
    Claims::AddPurchase(_data._exchangePurchases, productIdx);
    Changed();
}

bool UserSeasonSkinEventModel::IsMissionCleared(int idx, const Engine::DateTime& nowUtc) const
{
    // The list is emptied only by the next clear, so until then it still holds an earlier day's
    // missions and the date has to rule them out.
    if (UtilExtensions::IsPast(nowUtc, _data._missionClaimDate))
        return false;
    return Claims::Contains(_data._clearedMissionIdxList, idx);
}

void UserSeasonSkinEventModel::SetMissionCleared(int idx, const Engine::DateTime& nowUtc)
{
    // Must come before the date is moved: with `_missionClaimDate` already at `nowUtc`,
    // yesterday's missions would stay in the list and count as cleared today.
    if (UtilExtensions::IsPast(nowUtc, _data._missionClaimDate))
        _data._clearedMissionIdxList.clear();
    _data._missionClaimDate = nowUtc;
    Claims::AddOnce(_data._clearedMissionIdxList, idx);
    Changed();
}

void UserSeasonSkinEventModel::RecordFreeClaim(bool isAdClaim, const Engine::DateTime& nowUtc)
{
    Claims::RecordFreeClaim(_data, isAdClaim, nowUtc);
    Changed();
}

} // namespace Morvane::Template

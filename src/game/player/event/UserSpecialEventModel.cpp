/*
 * Changes the record of one special-event season, a single `_data` shared by missions, scores,
 * attendance, claims, pass rewards and module states. Mutators end in `Changed`, which raises
 * `OnChanged` and then saves, so listeners read the new state. Score and box amounts below 1
 * return before that, without an event or a save.
 */
#include "game/player/event/UserSpecialEventModel.h"

#include "game/core/util/UtilExtensions.h"
#include "game/player/event/EventClaimCounters.h"

namespace Morvane::Template {

namespace Claims = EventClaimCounters;

void UserSpecialEventModel::ApplySeason(int seasonIdx)
{
    _data = {};
    _data._seasonIdx = seasonIdx;
    // Raised once the fresh record carries the new index and before `OnChanged`, so season
    // listeners run first and already see the new season.
    OnSeasonChanged.Raise();
    Changed();
}

void UserSpecialEventModel::MarkOpenPopupSeen()
{
    if (_data._hasSeenOpenPopup)
        return;
    _data._hasSeenOpenPopup = true;
    Changed();
}

bool UserSpecialEventModel::IsMissionCleared(int idx) const
{
    return Claims::Contains(_data._clearedMissionIdxList, idx);
}

void UserSpecialEventModel::SetMissionCleared(int idx)
{
    Claims::AddOnce(_data._clearedMissionIdxList, idx);
    Changed();
}

void UserSpecialEventModel::AddEventScore(int amount)
{
    if (amount < 1)
        return;
    _data._eventScore += amount;
    Changed();
}

bool UserSpecialEventModel::IsRewardClaimed(int order) const
{
    return Claims::Contains(_data._claimedRewardOrderList, order);
}

void UserSpecialEventModel::SetRewardClaimed(int order)
{
    Claims::AddOnce(_data._claimedRewardOrderList, order);
    Changed();
}

int UserSpecialEventModel::GetExchangePurchaseCount(int productIdx) const
{
    return Claims::PurchaseCount(_data._exchangePurchases, productIdx);
}

void UserSpecialEventModel::AddExchangePurchase(int productIdx)
{
    Claims::AddPurchase(_data._exchangePurchases, productIdx);
    Changed();
}

// Moves attendance on by one day: claiming day 3 sets the current day to 4, so
// `IsAttendClaimed(3)` turns true and day 4 becomes the target. The gate stays closed until
// `RefreshAttendDailyGate` finds a later UTC day.
void UserSpecialEventModel::ClaimAttend(const Engine::DateTime& nowUtc)
{
    _data._attendLastClaimDate = nowUtc;
    _data._attendCanClaimToday = false;
    ++_data._attendCurrentDay;
    Changed();
}

void UserSpecialEventModel::RefreshAttendDailyGate(const Engine::DateTime& nowUtc, int maxDay)
{
    // Starts from the stored flag, so a refresh on the UTC day of the last claim leaves the gate
    // as it was.
    bool canClaim = _data._attendCanClaimToday;
    // Tested before the date: with a `maxDay` of 7, claiming day 7 leaves the current day at 8,
    // and a new UTC day must not open the gate again.
    if (_data._attendCurrentDay > maxDay)
        canClaim = false;
    else if (_data._attendLastClaimDate == Engine::DateTime::MinValue()
        || UtilExtensions::IsPast(nowUtc, _data._attendLastClaimDate))
        canClaim = true;
    // A refresh that changes nothing ends here, so repeated calls cause no events or saves.
    if (canClaim == _data._attendCanClaimToday)
        return;
    _data._attendCanClaimToday = canClaim;
    Changed();
}

void UserSpecialEventModel::RecordFreeClaim(bool isAdClaim, const Engine::DateTime& nowUtc)
{
    Claims::RecordFreeClaim(_data, isAdClaim, nowUtc);
    Changed();
}

void UserSpecialEventModel::AddRankingScore(int64_t amount)
{
    if (amount < 1)
        return;
    _data._rankingScore += amount;
    Changed();
}

void UserSpecialEventModel::AddPassBoxCount(int count)
{
    if (count < 1)
        return;
    _data._passBoxCount += count;
    Changed();
}

bool UserSpecialEventModel::IsPassRewardClaimed(int passStep, int track) const
{
    // Step and track share one number: step 3 gives 6 for track 0 and 7 for track 1. This is
    // unique only for tracks 0 and 1, as a track 2 of step 3 would give 8, the code of step 4,
    // track 0.
    return Claims::Contains(_data._claimedPassRewardList, PassRewardCode(passStep, track));
}

void UserSpecialEventModel::SetPassRewardClaimed(int passStep, int track)
{
    Claims::AddOnce(_data._claimedPassRewardList, PassRewardCode(passStep, track));
    Changed();
}

const std::string* UserSpecialEventModel::FindModulePayload(const std::string& moduleKey) const
{
    // The returned pointer leads into `_moduleStates`, so it must be used before another module's
    // state is appended or the record is replaced.
    const auto* state = FindRecord<&SpecialEventModuleState::_moduleKey>(_data._moduleStates, moduleKey);
    return state ? &state->_payload : nullptr;
}

void UserSpecialEventModel::SetModulePayload(const std::string& moduleKey, std::string payload)
{
    // An existing record is overwritten in place, which keeps one record per key; `FindRecord`
    // would only ever return the first of several.
    if (auto* state = FindRecord<&SpecialEventModuleState::_moduleKey>(_data._moduleStates, moduleKey))
        state->_payload = std::move(payload);
    else
        _data._moduleStates.push_back(
            SpecialEventModuleState { ._moduleKey = moduleKey, ._payload = std::move(payload) });
    Changed();
}

} // namespace Morvane::Template

/*
 * Tracks a player's progress in the newcomer event: its start date, points, cleared missions and
 * claimed rewards. Changes end in one shared step that raises the event and then saves. Loading
 * tries to start the event from the clock and raises the event afterwards in any case.
 */
#include "game/player/mission/UserNewbieSevenMissionModel.h"

#include "game/core/channels/TimeEventChannel.h"
#include "game/core/events/EventHub.h"

#include <algorithm>

namespace Morvane::Template {

void UserNewbieSevenMissionModel::ActivateIfNeeded(const Engine::DateTime& now)
{
    if (IsActivated())
        return;
    // The smallest date marks an event that has not started, so once another date is stored, later
    // calls return early and the start stays fixed until the data is reset.
    _data._firstActivatedDate = now;
    Changed();
}

void UserNewbieSevenMissionModel::AddEventScore(int amount)
{
    if (amount < 1)
        return;
    _data._eventScore += amount;
    Changed();
}

bool UserNewbieSevenMissionModel::IsRewardClaimed(int rewardOrder, ENewbieRewardTrack track) const
{
    // Order and track must both match: a claim of step 3 on Normal leaves step 3 on Premium
    // unclaimed.
    return std::ranges::any_of(_data._claimedRewards,
        [&](const auto& claim) { return claim._rewardOrder == rewardOrder && claim._track == track; });
}

void UserNewbieSevenMissionModel::ClaimReward(int rewardOrder, ENewbieRewardTrack track)
{
    if (!IsRewardClaimed(rewardOrder, track))
        _data._claimedRewards.push_back(UserNewbieRewardClaimSet { ._rewardOrder = rewardOrder, ._track = track });
    Changed();
}

bool UserNewbieSevenMissionModel::IsMissionClear(int missionDataIdx) const
{
    return std::ranges::find(_data._clearedMissionDataIdxList, missionDataIdx)
        != _data._clearedMissionDataIdxList.end();
}

void UserNewbieSevenMissionModel::SetMissionClear(int missionDataIdx)
{
    if (!IsMissionClear(missionDataIdx))
        _data._clearedMissionDataIdxList.push_back(missionDataIdx);
    Changed();
}

void UserNewbieSevenMissionModel::OnDataLoaded()
{
    const auto clock = EventHub::Instance()->GetEvent<TimeEventChannel>();
    Engine::DateTime now;
    if (clock && clock->TryGetNow(now))
        ActivateIfNeeded(now);
    // Needed when the event was already active or the clock had no time, since activation raised
    // nothing then.
    OnChanged.Raise();
}

} // namespace Morvane::Template

/*
 * Writes a waiting room's bracket, level and allowed gap as room properties and remembers when the
 * bracket or gap was last written. Begin adopts the gap the room already carries, and Sync then
 * writes when the gap changes. Both stamp the same publish time, from which the settling queries
 * derive their answers.
 */
#include "game/matchmaking/WaitingRoomBracketPublisher.h"

#include "engine/base/Time.h"
#include "game/matchmaking/MatchLevelRangeGate.h"
#include "game/matchmaking/MatchScoutCandidateSelector.h"
#include "relay/RelayClient.h"

#include <algorithm>

namespace Morvane::Template {

WaitingRoomBracketPublisher::WaitingRoomBracketPublisher(
    std::string bracketPropertyKey, std::string bracketGapPropertyKey, std::string levelPropertyKey)
    : _bracketPropertyKey(std::move(bracketPropertyKey))
    , _bracketGapPropertyKey(std::move(bracketGapPropertyKey))
    , _levelPropertyKey(std::move(levelPropertyKey))
{
}

float WaitingRoomBracketPublisher::Now()
{
    return static_cast<float>(Engine::Time::RealTime());
}

void WaitingRoomBracketPublisher::Begin(Relay::RelayClient& client, int32_t myBracket, int32_t myLevel)
{
    const Relay::RoomState* room = client.CurrentRoom();
    // Cleared before the room check, so a start without a room keeps no gap or settle time from an
    // earlier wait.
    _publishedGap = NoGap;
    _publishedAt = NeverPublished;
    _previousGap = NoGap;
    if (!room)
        return;
    _publishedGap = ReadIntProperty(room->CustomProperties, _bracketGapPropertyKey).value_or(NoGap);
    const auto bracket = ReadIntProperty(room->CustomProperties, _bracketPropertyKey);
    const auto level = ReadIntProperty(room->CustomProperties, _levelPropertyKey);
    // A missing property compares unequal to the number, so a room without these values gets both
    // written.
    if (bracket == myBracket && level == myLevel)
        return;
    Relay::Properties changes;
    changes.InsertOrAssign(_bracketPropertyKey, myBracket);
    changes.InsertOrAssign(_levelPropertyKey, myLevel);
    client.SetRoomPropertiesAsync(std::move(changes)).Forget();
    if (bracket != myBracket)
        _publishedAt = Now();
}

bool WaitingRoomBracketPublisher::Sync(Relay::RelayClient& client, int32_t allowedGap)
{
    if (allowedGap == _publishedGap)
        return false;
    const float now = Now();
    // The older gap moves forward only once settling is over: with 1 long published, then 2 and a
    // second later 3, it stays 1 throughout.
    if (now - _publishedAt > SETTLE_SECONDS)
        _previousGap = _publishedGap;
    _publishedGap = allowedGap;
    _publishedAt = now;
    Relay::Properties changes;
    changes.InsertOrAssign(_bracketGapPropertyKey, allowedGap);
    client.SetRoomPropertiesAsync(std::move(changes)).Forget();
    return true;
}

bool WaitingRoomBracketPublisher::IsSettling() const
{
    return Now() - _publishedAt < SETTLE_SECONDS;
}

float WaitingRoomBracketPublisher::SettleRemainingSeconds() const
{
    // Before the first publish the sum is hugely negative, so the result is 0.
    return std::max(0.0f, _publishedAt + SETTLE_SECONDS - Now());
}

bool WaitingRoomBracketPublisher::NeedsSettle(int32_t myBracket, int32_t targetBracket) const
{
    return IsSettling() && !MatchLevelRangeGate::CanSee(myBracket, _previousGap, targetBracket);
}

} // namespace Morvane::Template

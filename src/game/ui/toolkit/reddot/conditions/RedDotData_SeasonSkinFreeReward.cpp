/*
 * Reports the event's free reward as available from the service's state, using the base class's
 * event pair for model changes and a per-second check for changes that come with time alone.
 */
#include "game/ui/toolkit/reddot/conditions/RedDotData_SeasonSkinFreeReward.h"

#include "game/core/channels/TimeEventChannel.h"
#include "game/core/events/EventHub.h"
#include "game/services/events/ISeasonSkinEventService.h"
#include "game/ui/toolkit/reddot/RedDotGraph.h"

namespace Morvane::Template {

REGISTER_RED_DOT(RedDotData_SeasonSkinFreeReward);

void RedDotData_SeasonSkinFreeReward::SubscribeEvents()
{
    // When the event pair cannot be subscribed, the clock is not heard either.
    if (!SubscribeEventPair())
        return;
    _timeEventChannel = EventHub::Instance()->GetEvent<TimeEventChannel>();
    if (_timeEventChannel)
        _timeEventChannel->OnSecondChanged.Subscribe(this, &RedDotData_SeasonSkinFreeReward::HandleSecondChanged);
}

void RedDotData_SeasonSkinFreeReward::UnsubscribeEvents()
{
    UnsubscribeEventPair();
    if (_timeEventChannel)
        _timeEventChannel->OnSecondChanged.Unsubscribe(this, &RedDotData_SeasonSkinFreeReward::HandleSecondChanged);
}

bool RedDotData_SeasonSkinFreeReward::IsHit()
{
    const auto service = SeasonService();
    // Every state except Exhausted counts as claimable.
    return service && service->IsEventActive()
        && service->GetFreeRewardState() != ESeasonSkinFreeRewardState::Exhausted;
}

// A closed content gate makes the fresh answer false whatever IsHit would say, so a hit behind it
// does not notify each second.
void RedDotData_SeasonSkinFreeReward::HandleSecondChanged(const Engine::DateTime&)
{
    // Only a changed answer notifies: the badges hear this node once a day, not every second.
    if ((IsContentGateOpen() && IsHit()) != IsNotice())
        SetDirtyAndNotify();
}

} // namespace Morvane::Template

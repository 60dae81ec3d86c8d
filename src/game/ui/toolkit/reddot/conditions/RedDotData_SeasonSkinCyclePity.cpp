/*
 * Asks the season service whether the event is active with at least one cycle pity reward pending,
 * and relies on the base class's draw-count and event-pair subscriptions, taken and released
 * together, to be asked again.
 */
#include "game/ui/toolkit/reddot/conditions/RedDotData_SeasonSkinCyclePity.h"

#include "game/services/events/ISeasonSkinEventService.h"
#include "game/ui/toolkit/reddot/RedDotGraph.h"

namespace Morvane::Template {

REGISTER_RED_DOT(RedDotData_SeasonSkinCyclePity);

void RedDotData_SeasonSkinCyclePity::SubscribeEvents()
{
    SubscribeDrawCount();
    SubscribeEventPair();
}

void RedDotData_SeasonSkinCyclePity::UnsubscribeEvents()
{
    UnsubscribeDrawCount();
    UnsubscribeEventPair();
}

bool RedDotData_SeasonSkinCyclePity::IsHit()
{
    const auto service = SeasonService();
    return service && service->IsEventActive() && service->GetPendingCyclePityCount() > 0;
}

} // namespace Morvane::Template

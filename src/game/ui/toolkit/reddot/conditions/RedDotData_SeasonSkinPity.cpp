/*
 * Evaluates the node by refilling a member buffer with the event's pity schedule and asking the
 * service about each row until one is claimable. Re-evaluation comes through the draw-count and
 * event-pair subscriptions of the base, taken and released together.
 */
#include "game/ui/toolkit/reddot/conditions/RedDotData_SeasonSkinPity.h"

#include "game/services/events/ISeasonSkinEventService.h"
#include "game/tables/event/SpecData_EventSeasonSkinPity.h"
#include "game/ui/toolkit/reddot/RedDotGraph.h"

namespace Morvane::Template {

REGISTER_RED_DOT(RedDotData_SeasonSkinPity);

void RedDotData_SeasonSkinPity::SubscribeEvents()
{
    SubscribeDrawCount();
    SubscribeEventPair();
}

void RedDotData_SeasonSkinPity::UnsubscribeEvents()
{
    UnsubscribeDrawCount();
    UnsubscribeEventPair();
}

bool RedDotData_SeasonSkinPity::IsHit()
{
    const auto service = SeasonService();
    if (!service || !service->IsEventActive())
        return false;
    service->GetPitySchedule(_pityBuffer);
    // The loop walks a copy, so a refill of `_pityBuffer` during a service call cannot invalidate
    // the row being read.
    const auto milestones = _pityBuffer;
    for (const auto& row : milestones)
        if (service->IsPityClaimable(*row))
            return true;
    return false;
}

} // namespace Morvane::Template

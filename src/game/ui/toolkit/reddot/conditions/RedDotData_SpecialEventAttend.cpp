/*
 * Asks the running event's service whether today's attendance is claimable; subscriptions and the
 * active check come from the special-event base.
 */
#include "game/ui/toolkit/reddot/conditions/RedDotData_SpecialEventAttend.h"

#include "game/services/events/ISpecialEventService.h"
#include "game/ui/toolkit/reddot/RedDotGraph.h"

namespace Morvane::Template {

REGISTER_RED_DOT(RedDotData_SpecialEventAttend);

bool RedDotData_SpecialEventAttend::IsHit()
{
    const auto service = ActiveService();
    return service && service->CanClaimAttendToday();
}

} // namespace Morvane::Template

/*
 * Treats every free-reward state other than `Exhausted` as claimable, so a state added to that
 * enum would light the node unless it is excluded here.
 */
#include "game/ui/toolkit/reddot/conditions/RedDotData_SpecialEventFreeReward.h"

#include "game/services/events/ISpecialEventService.h"
#include "game/ui/toolkit/reddot/RedDotGraph.h"

namespace Morvane::Template {

REGISTER_RED_DOT(RedDotData_SpecialEventFreeReward);

bool RedDotData_SpecialEventFreeReward::IsHit()
{
    const auto service = ActiveService();
    return service && service->GetFreeRewardState() != ESpecialEventFreeRewardState::Exhausted;
}

} // namespace Morvane::Template

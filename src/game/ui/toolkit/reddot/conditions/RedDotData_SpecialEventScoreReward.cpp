/*
 * Has the service fill the reward buffer and judge each row, stopping at the first claimable one.
 * The base's event pair is its only trigger for re-evaluation.
 */
#include "game/ui/toolkit/reddot/conditions/RedDotData_SpecialEventScoreReward.h"

#include "game/services/events/ISpecialEventService.h"
#include "game/tables/event/SpecData_SpecialEventMissionReward.h"
#include "game/ui/toolkit/reddot/RedDotGraph.h"

namespace Morvane::Template {

REGISTER_RED_DOT(RedDotData_SpecialEventScoreReward);

bool RedDotData_SpecialEventScoreReward::IsHit()
{
    const auto service = ActiveService();
    if (!service)
        return false;
    service->GetMissionRewards(_rewardBuffer);
    for (const auto& reward : _rewardBuffer)
        if (service->IsRewardClaimable(*reward))
            return true;
    return false;
}

} // namespace Morvane::Template

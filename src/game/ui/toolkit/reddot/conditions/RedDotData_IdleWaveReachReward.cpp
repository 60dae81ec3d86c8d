/*
 * Lights the node while the wave-reach reward service has something claimable. The service's
 * progress event marks the node dirty, and IsHit then queries the service.
 */
#include "game/ui/toolkit/reddot/conditions/RedDotData_IdleWaveReachReward.h"

#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/idle/IIdleWaveReachRewardService.h"
#include "game/ui/toolkit/reddot/RedDotGraph.h"

namespace Morvane::Template {

REGISTER_RED_DOT(RedDotData_IdleWaveReachReward);

void RedDotData_IdleWaveReachReward::SubscribeEvents()
{
    // Removes the handler from the service cached earlier before a new lookup replaces it, so a
    // repeated call does not register it twice.
    UnsubscribeEvents();
    _waveReachService = GlobalServiceLocator::Instance().Get<IIdleWaveReachRewardService>();
    if (_waveReachService)
        _waveReachService->OnProgressChanged().Subscribe(this, &RedDotData_IdleWaveReachReward::HandleProgressChanged);
}

void RedDotData_IdleWaveReachReward::UnsubscribeEvents()
{
    if (_waveReachService)
        _waveReachService->OnProgressChanged().Unsubscribe(
            this, &RedDotData_IdleWaveReachReward::HandleProgressChanged);
    _waveReachService = {};
}

void RedDotData_IdleWaveReachReward::HandleProgressChanged()
{
    SetDirtyAndNotify();
}

bool RedDotData_IdleWaveReachReward::IsHit()
{
    // Looked up afresh instead of using _waveReachService, so the answer does not depend on the
    // service having been there at subscription.
    const Engine::Ref<IIdleWaveReachRewardService> waveReach
        = GlobalServiceLocator::Instance().Get<IIdleWaveReachRewardService>();
    return waveReach && waveReach->HasClaimable();
}

} // namespace Morvane::Template

/*
 * Lights the node while a configured patrol has a reward to claim. The patrol service's change
 * event and the minute tick both mark it dirty, and IsHit then asks the service directly.
 */
#include "game/ui/toolkit/reddot/conditions/RedDotData_IdlePatrol.h"

#include "game/core/channels/TimeEventChannel.h"
#include "game/core/events/EventHub.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/idle/IIdlePatrolService.h"
#include "game/ui/toolkit/reddot/RedDotGraph.h"

namespace Morvane::Template {

REGISTER_RED_DOT(RedDotData_IdlePatrol);

void RedDotData_IdlePatrol::SubscribeEvents()
{
    UnsubscribeEvents();
    _patrolService = GlobalServiceLocator::Instance().Get<IIdlePatrolService>();
    // The two sources are attached independently, so a missing service does not cost the node its
    // minute tick, which can bring it up to date later.
    if (_patrolService)
        _patrolService->OnChanged().Subscribe(this, &RedDotData_IdlePatrol::HandlePatrolChanged);
    _timeEventChannel = EventHub::Instance()->GetEvent<TimeEventChannel>();
    if (_timeEventChannel)
        _timeEventChannel->OnMinuteChanged.Subscribe(this, &RedDotData_IdlePatrol::HandleMinuteChanged);
}

void RedDotData_IdlePatrol::UnsubscribeEvents()
{
    if (_patrolService)
        _patrolService->OnChanged().Unsubscribe(this, &RedDotData_IdlePatrol::HandlePatrolChanged);
    if (_timeEventChannel)
        _timeEventChannel->OnMinuteChanged.Unsubscribe(this, &RedDotData_IdlePatrol::HandleMinuteChanged);
    // Both references are released last because the unsubscriptions above still need them.
    _patrolService = {};
    _timeEventChannel = {};
}

void RedDotData_IdlePatrol::HandlePatrolChanged()
{
    SetDirtyAndNotify();
}

void RedDotData_IdlePatrol::HandleMinuteChanged(const Engine::DateTime&)
{
    SetDirtyAndNotify();
}

bool RedDotData_IdlePatrol::IsHit()
{
    const Engine::Ref<IIdlePatrolService> patrol = GlobalServiceLocator::Instance().Get<IIdlePatrolService>();
    // The reward is asked for only once the service exists and is configured.
    return patrol && patrol->IsConfigured() && patrol->HasClaimableReward();
}

} // namespace Morvane::Template

/*
 * Lights the patrol badge once enough hours have passed since the patrol reward was last taken. A
 * change of the reward time marks the badge dirty, and IsHit compares the stored time with the
 * time channel's clock.
 */
#include "game/ui/toolkit/reddot/conditions/RedDotData_Patrol.h"

#include "game/core/channels/TimeEventChannel.h"
#include "game/core/events/EventHub.h"
#include "game/player/UserDataManager.h"
#include "game/player/lobby/UserPatrolModel.h"
#include "game/ui/toolkit/reddot/RedDotGraph.h"

#include <chrono>

namespace Morvane::Template {

REGISTER_RED_DOT(RedDotData_Patrol);

void RedDotData_Patrol::SubscribeEvents()
{
    UnsubscribeEvents();
    if (const auto data = UserData())
        _userPatrolModel = data->UserPatrolModel();
    if (_userPatrolModel)
        _userPatrolModel->OnPatrolRewardTimeChanged.Subscribe(this, &RedDotData_Patrol::HandlePatrolRewardTimeChanged);
}

void RedDotData_Patrol::UnsubscribeEvents()
{
    if (_userPatrolModel)
        _userPatrolModel->OnPatrolRewardTimeChanged.Unsubscribe(
            this, &RedDotData_Patrol::HandlePatrolRewardTimeChanged);
    _userPatrolModel = {};
}

void RedDotData_Patrol::HandlePatrolRewardTimeChanged(const Engine::DateTime&)
{
    SetDirtyAndNotify();
}

bool RedDotData_Patrol::IsHit()
{
    const Engine::Ref<TimeEventChannel> clock = EventHub::Instance()->GetEvent<TimeEventChannel>();
    const auto data = UserData();
    // Falls back to the user data, so the check also works without a subscription.
    const Engine::Ref<UserPatrolModel> patrol
        = _userPatrolModel ? _userPatrolModel : (data ? data->UserPatrolModel() : nullptr);
    if (!clock || !patrol)
        return false;
    const Engine::DateTime& taken = patrol->GetRecentPatrolRewardTime();
    // MinValue stands for no reward time yet and must be excluded, or the huge difference would
    // light the badge. The limit is inclusive: with 8 hours, a reward taken at 09:00 lights it
    // from 17:00.
    return taken != Engine::DateTime::MinValue() && clock->GetNow() - taken >= std::chrono::hours(_maxPatrolHours);
}

} // namespace Morvane::Template

/*
 * Guards one preparation and one live subscription with two flags, so creation, binding, enabling
 * and disabling can repeat without preparing twice or doubling handlers.
 */
#include "game/services/events/EventManagerBase.h"

#include "game/player/UserDataManager.h"

namespace Morvane::Template {

void EventManagerBase::OnCreate()
{
    if (_isPrepared)
        return;
    _isPrepared = true;
    Prepare();
}

void EventManagerBase::OnEnable()
{
    StartListening();
}

void EventManagerBase::OnDisable()
{
    StopListening();
}

void EventManagerBase::BindUserData(Engine::Ref<UserDataManager> userDataManager)
{
    // Must precede the assignment, so that Unsubscribe still sees the player data it subscribed
    // to.
    StopListening();
    _userDataManager = std::move(userDataManager);
    OnCreate();
    StartListening();
}

void EventManagerBase::StartListening()
{
    if (_subscribed || !_userDataManager)
        return;
    _subscribed = true;
    Subscribe();
}

void EventManagerBase::StopListening()
{
    if (!_subscribed)
        return;
    _subscribed = false;
    Unsubscribe();
}

} // namespace Morvane::Template

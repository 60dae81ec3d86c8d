/*
 * Turns two outside events, the return to the foreground and the session's resynchronisation, into
 * one callback. Subscriptions are made in the constructor, and `UnRegisterEvent` ends the
 * foreground one.
 */
#include "game/battle/rules/map/unlock/MapCellUnlockResyncTrigger.h"

#include "game/battle/rules/session/IQuantumSessionService.h"
#include "game/core/channels/NetworkLifecycleEventChannel.h"
#include "game/matchmaking/EMatchPhase.h"

namespace Morvane::Template {

MapCellUnlockResyncTrigger::MapCellUnlockResyncTrigger(
    Engine::Ref<NetworkLifecycleEventChannel> networkLifecycleEventChannel, Engine::Ref<IQuantumSessionService> session,
    Callback<void()> onResyncNeeded)
    : _networkLifecycleEventChannel(std::move(networkLifecycleEventChannel))
    , _session(std::move(session))
    , _onResyncNeeded(std::move(onResyncNeeded))
{
    // Either source may be null and is then skipped; the other still works.
    if (_networkLifecycleEventChannel)
        _networkLifecycleEventChannel->OnForegroundResumed.Subscribe(
            this, &MapCellUnlockResyncTrigger::HandleForegroundResumed);
    // Held by the controller, so this subscription ends with it.
    if (_session)
        _session->OnGameResynchronized().Subscribe(this, &MapCellUnlockResyncTrigger::HandleResyncNeeded);
}

void MapCellUnlockResyncTrigger::UnRegisterEvent()
{
    if (_networkLifecycleEventChannel)
        _networkLifecycleEventChannel->OnForegroundResumed.Unsubscribe(
            this, &MapCellUnlockResyncTrigger::HandleForegroundResumed);
}

// Also the direct handler of the session event, which therefore passes without a check of the
// match phase.
void MapCellUnlockResyncTrigger::HandleResyncNeeded()
{
    if (_onResyncNeeded)
        _onResyncNeeded();
}

// Outside gameplay a return to the foreground is ignored; the elapsed time plays no part.
void MapCellUnlockResyncTrigger::HandleForegroundResumed(EMatchPhase phase, double)
{
    if (phase == EMatchPhase::Gameplay)
        HandleResyncNeeded();
}

} // namespace Morvane::Template

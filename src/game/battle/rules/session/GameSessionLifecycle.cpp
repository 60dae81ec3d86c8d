/*
 * Sets the match phase when gameplay starts and decides, on each return to the foreground, whether
 * the absence counts as a lost connection. It listens to the lifecycle channel while enabled and
 * reports the disconnect on that same channel.
 */
#include "game/battle/rules/session/GameSessionLifecycle.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/battle/bots/BotMatchSession.h"
#include "game/battle/rules/match/DungeonMatchSession.h"
#include "game/battle/rules/match/IdleMatchSession.h"
#include "game/battle/rules/session/MatchPhaseTracker.h"
#include "game/core/channels/NetworkLifecycleEventChannel.h"
#include "game/core/events/EventHub.h"
#include "game/devtools/BalanceTestMatchSession.h"
#include "game/tutorial/TutorialMatchSession.h"

namespace Morvane::Template {
REGISTER_COMPONENT(GameSessionLifecycle);

void GameSessionLifecycle::OnCreate()
{
    if (const Engine::Ref<EventHub> hub = EventHub::Instance())
        _channel = hub->GetEvent<NetworkLifecycleEventChannel>();
}

void GameSessionLifecycle::OnEnable()
{
    if (_channel)
        _channel->OnForegroundResumed.Subscribe(this, &GameSessionLifecycle::HandleForegroundResumed);
}

void GameSessionLifecycle::OnDisable()
{
    if (_channel)
        _channel->OnForegroundResumed.Unsubscribe(this, &GameSessionLifecycle::HandleForegroundResumed);
}

void GameSessionLifecycle::NotifyGameplayStarted()
{
    MatchPhaseTracker::SetPhase(EMatchPhase::Gameplay);
}

void GameSessionLifecycle::HandleForegroundResumed(EMatchPhase phase, double elapsedSeconds)
{
    // Only absences during gameplay count, and the limit itself is included: 34.9 s is ignored,
    // 35.0 s goes on.
    if (phase != EMatchPhase::Gameplay || elapsedSeconds < BACKGROUND_GRACE_SECONDS)
        return;
    // These matches run on this device alone, so a long absence loses no relay connection and the
    // match can simply go on.
    if (BotMatchSession::IsActive() || TutorialMatchSession::IsActive() || DungeonMatchSession::IsActive()
        || IdleMatchSession::IsActive() || BalanceTestMatchSession::IsActive)
        return;
    if (_channel)
        _channel->LocalDisconnected(Relay::DisconnectCause::DisconnectByServerLogic);
}

} // namespace Morvane::Template

/*
 * Connects application lifecycle events to the lobby matching. On creation the component looks up
 * the lifecycle channel, and it stays subscribed to three of its events from enable to disable.
 * Each handler checks that a matching is running, then either cancels it and closes its popup or
 * asks the matching service to recover a friend host's room. The one-second grace runs as a
 * coroutine that checks the state again after waiting.
 */
#include "game/matchmaking/PhotonMatchingLifecycle.h"

#include "engine/base/Waits.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/battle/rules/session/MatchPhaseTracker.h"
#include "game/core/RLog.h"
#include "game/core/channels/NetworkLifecycleEventChannel.h"
#include "game/core/channels/PopupEventChannel.h"
#include "game/core/events/EventHub.h"
#include "game/matchmaking/PhotonMatchingService.h"
#include "game/ui/toolkit/EPopupType.h"

namespace Morvane::Template {

REGISTER_COMPONENT(PhotonMatchingLifecycle);

void PhotonMatchingLifecycle::OnCreate()
{
    _channel = EventHub::Instance()->GetEvent<NetworkLifecycleEventChannel>();
    // An unassigned service is only logged here; the handlers test the reference themselves and
    // then do nothing.
    if (!_matchingService)
        RLog::LogError("[Lifecycle] PhotonMatchingLifecycle - _matchingService 미할당. Inspector에서 "
                       "PhotonMatchingService 연결 필요.",
            "Lifecycle");
}

void PhotonMatchingLifecycle::OnEnable()
{
    if (!_channel)
        return;
    _channel->OnBackgroundEntered.Subscribe(this, &PhotonMatchingLifecycle::HandleBackgroundEntered);
    _channel->OnForegroundResumed.Subscribe(this, &PhotonMatchingLifecycle::HandleForegroundResumed);
    _channel->OnInternetReachabilityLost.Subscribe(this, &PhotonMatchingLifecycle::HandleInternetReachabilityLost);
}

void PhotonMatchingLifecycle::OnDisable()
{
    if (!_channel)
        return;
    _channel->OnBackgroundEntered.Unsubscribe(this, &PhotonMatchingLifecycle::HandleBackgroundEntered);
    _channel->OnForegroundResumed.Unsubscribe(this, &PhotonMatchingLifecycle::HandleForegroundResumed);
    _channel->OnInternetReachabilityLost.Unsubscribe(this, &PhotonMatchingLifecycle::HandleInternetReachabilityLost);
}

void PhotonMatchingLifecycle::HandleBackgroundEntered(const EMatchPhase& phase)
{
    // A friend matching is left alone here because its host room can be repaired on resume.
    if (phase != EMatchPhase::Lobby || !_matchingService || !_matchingService->IsMatching()
        || _matchingService->IsFriendMatching())
        return;
    CancelAfterGraceAsync().Forget();
}

Engine::Task<> PhotonMatchingLifecycle::CancelAfterGraceAsync()
{
    // The wait yields false when the component is destroyed during the second, and nothing may be
    // touched after that.
    if (!co_await Engine::Delay(LOBBY_BACKGROUND_GRACE_SECONDS, DestroyToken()).SuppressCancellation())
        co_return;
    // Within the second the match may have completed or been cancelled by the player, so the phase
    // and the service are read afresh.
    if (MatchPhaseTracker::Current() == EMatchPhase::Lobby && _matchingService && _matchingService->IsMatching())
        CancelAndClosePopup();
}

void PhotonMatchingLifecycle::HandleForegroundResumed(const EMatchPhase& phase, const double& elapsedSeconds)
{
    if (phase == EMatchPhase::Lobby && _matchingService && _matchingService->IsMatching()
        && _matchingService->IsFriendMatching())
        _matchingService->RecoverFriendRoomAsHost(elapsedSeconds);
}

void PhotonMatchingLifecycle::HandleInternetReachabilityLost()
{
    if (_matchingService && _matchingService->IsMatching())
        CancelAndClosePopup();
}

void PhotonMatchingLifecycle::CancelAndClosePopup()
{
    // Both callers have already checked that _matchingService is set.
    _matchingService->CancelMatching();
    if (const auto popups = EventHub::Instance()->GetEvent<PopupEventChannel>())
        popups->RequestPopupClose(EPopupType::Popup_PhotonMatching);
}

} // namespace Morvane::Template

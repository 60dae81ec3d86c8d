/*
 * Compares the local player's one-based number with the match's limit and, on an excess, sends the
 * client back to the lobby. Begin checks at once if the number is known and also listens for the
 * slot event; both ways end in Check, which latches _triggered and starts RecoverAsync. The
 * destructor calls Dispose, so the static event keeps no handler to a destroyed guard.
 */
#include "game/matchmaking/MatchSlotOverflowGuard.h"

#include "engine/base/Waits.h"
#include "game/battle/rules/session/LocalPlayerSlotResolver.h"
#include "game/core/RLog.h"
#include "game/core/channels/NetworkLifecycleEventChannel.h"
#include "game/core/channels/ToastEventChannel.h"
#include "game/core/events/EventHub.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/matchmaking/PhotonMatchingService.h"
#include "game/player/UserDataManager.h"
#include "game/player/journals/UserNetworkSessionModel.h"
#include "game/player/journals/UserPendingResultModel.h"
#include "game/ui/toolkit/EToastType.h"
#include "game/ui/toolkit/overlay/ReconnectFadeOverlay.h"

#include <fmt/format.h>

namespace Morvane::Template {

MatchSlotOverflowGuard::~MatchSlotOverflowGuard()
{
    Dispose();
}

void MatchSlotOverflowGuard::Begin(int32_t maxValidPlayerRef)
{
    _maxValidPlayerRef = maxValidPlayerRef;
    const PlayerNumber local = LocalPlayerSlotResolver::UserPlayerIndex();
    // A value of 0 or less means the number is not resolved yet; the check is then left to the
    // event.
    if (local.Value > 0) {
        Check(local.Value);
        if (_triggered)
            return;
    }
    // The flag keeps a repeated Begin from subscribing twice, while its new limit still takes
    // effect.
    if (!_subscribed) {
        LocalPlayerSlotResolver::OnUserSlotResolved.Subscribe(this, &MatchSlotOverflowGuard::HandleUserSlotResolved);
        _subscribed = true;
    }
}

void MatchSlotOverflowGuard::Dispose()
{
    if (!_subscribed)
        return;
    LocalPlayerSlotResolver::OnUserSlotResolved.Unsubscribe(this, &MatchSlotOverflowGuard::HandleUserSlotResolved);
    _subscribed = false;
}

void MatchSlotOverflowGuard::HandleUserSlotResolved()
{
    Check(LocalPlayerSlotResolver::UserPlayerIndex().Value);
}

void MatchSlotOverflowGuard::Check(int32_t playerRef)
{
    // The limit itself is valid: with a limit of 2, player 2 passes and player 3 triggers. The
    // latch keeps later events from starting a second recovery.
    if (_triggered || playerRef <= _maxValidPlayerRef)
        return;
    _triggered = true;
    RLog::LogError(
        fmt::format("[Reconnect] 비정상 PlayerRef {} 배정 감지 (유효 상한 {}) ", playerRef, _maxValidPlayerRef)
            + "- 좀비 매치 차단, 세션/UserId 정리 후 로비 복귀",
        "Reconnect");
    RecoverAsync().Forget();
}

Engine::Task<> MatchSlotOverflowGuard::RecoverAsync()
{
    // Check can run inside the slot event, and this wait moves the clean-up out of that dispatch.
    // No member of the guard is read afterwards.
    co_await Engine::NextFrame();
    if (const auto userData = GlobalServiceLocator::Instance().Get<UserDataManager>()) {
        if (const auto session = userData->UserNetworkSessionModel())
            session->Clear();
        if (const auto pending = userData->UserPendingResultModel())
            pending->Clear();
    }
    // Session, pending result and user id are cleared before the lobby is requested, so handlers
    // of that request do not find the old match.
    PhotonMatchingService::ClearPersistentUserId();
    const Engine::Ref<EventHub> hub = EventHub::Instance();
    if (const auto toasts = hub ? hub->GetEvent<ToastEventChannel>() : nullptr)
        toasts->RequestToastOpen(EToastType::Toast_Negative, "toast_matching_failed", {});
    ReconnectFadeOverlay::Show();
    if (const auto lifecycle = hub ? hub->GetEvent<NetworkLifecycleEventChannel>() : nullptr)
        lifecycle->ReturnToLobbyRequested();
}

} // namespace Morvane::Template

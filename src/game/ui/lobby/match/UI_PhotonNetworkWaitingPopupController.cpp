/*
 * Puts a time limit on the network wait. Showing the popup starts a watch that retries the friend
 * room join once, then gives up a match that has not become active and closes the popup. Hiding,
 * destroying or showing it again cancels the running watch through `_watchCts`, so an old watch
 * cannot close a newer wait.
 */
#include "game/ui/lobby/match/UI_PhotonNetworkWaitingPopupController.h"

#include "engine/base/Waits.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneManager.h"
#include "game/battle/bots/BotMatchSession.h"
#include "game/core/channels/PopupEventChannel.h"
#include "game/core/channels/ToastEventChannel.h"
#include "game/core/events/EventHub.h"
#include "game/matchmaking/PhotonMatchSession.h"
#include "game/matchmaking/PhotonMatchingService.h"
#include "game/ui/toolkit/EToastType.h"

#include <algorithm>

namespace Morvane::Template {

REGISTER_COMPONENT(UI_PhotonNetworkWaitingPopupController);

void UI_PhotonNetworkWaitingPopupController::Setup()
{
    _toastEventChannel = EventHub::Instance()->GetEvent<ToastEventChannel>();
}

void UI_PhotonNetworkWaitingPopupController::OnShow()
{
    PopupBase::OnShow();
    CancelWatch();
    _watchCts = Engine::CancellationSource::Linked({ DestroyToken() });
    WatchAsync(_watchCts->Token()).Forget();
}

void UI_PhotonNetworkWaitingPopupController::OnHide()
{
    CancelWatch();
    PopupBase::OnHide();
}

void UI_PhotonNetworkWaitingPopupController::OnDestroy()
{
    CancelWatch();
}

void UI_PhotonNetworkWaitingPopupController::CancelWatch()
{
    // Hide and destroy may both come here; the second call finds no source and returns.
    if (!_watchCts)
        return;
    _watchCts->Cancel();
    _watchCts.reset();
}

void UI_PhotonNetworkWaitingPopupController::FindMatchingService()
{
    if (!_matchingService)
        _matchingService = Engine::SceneManager::FindObjectOfType<PhotonMatchingService>();
}

Engine::Task<> UI_PhotonNetworkWaitingPopupController::WatchAsync(Engine::CancellationToken token)
{
    FindMatchingService();
    try {
        co_await Engine::Delay(_retrySeconds, token);
        if (_matchingService)
            _matchingService->RetryFriendRoomJoin();
        // The timeout counts from the start of the watch: a retry at 3 and a timeout at 10 leave 7
        // seconds. A timeout shorter than the retry leaves 0 rather than a negative delay.
        co_await Engine::Delay(std::max(0.0f, _timeoutSeconds - _retrySeconds), token);
    } catch (const Engine::OperationCanceled&) {
        co_return;
    }
    // An active session means the match was made, so the popup just closes, with no cancel and no
    // toast.
    if (!PhotonMatchSession::IsActive()) {
        FindMatchingService();
        if (_matchingService && _matchingService->IsMatching())
            _matchingService->CancelMatching();
        PhotonMatchSession::Clear();
        BotMatchSession::Clear();
        if (_toastEventChannel)
            _toastEventChannel->RequestToastOpen(EToastType::Toast_Negative, "toast_friend_room_not_found", {});
    }
    if (_popupEventChannel)
        _popupEventChannel->RequestPopupClose(EPopupType::Popup_PhotonNetworkWaiting);
}

} // namespace Morvane::Template

/*
 * Fetches the alert notices, waits for the scene to finish loading, then opens the notices one
 * after another, each once no other popup is active. ShowOnFirstLobbyAsync drives the whole flow
 * and the other coroutines are its steps. Flags guard against a second run, and the set of shown
 * keys lets a later call resume after an interrupted one.
 */
#include "game/backend/account/NoticeAlertService.h"

#include "engine/base/Time.h"
#include "engine/base/Waits.h"
#include "game/backend/account/NoticeTodayHideStorage.h"
#include "game/backend/account/ServerRequestWaitingIndicator.h"
#include "game/backend/api/CX.h"
#include "game/core/channels/PopupEventChannel.h"
#include "game/core/channels/SceneEventChannel.h"
#include "game/core/events/EventHub.h"
#include "game/player/UserDataManager.h"
#include "game/player/models/UserTutorialModel.h"
#include "game/ui/account/notice/UI_NoticeDetailPopupController.h"
#include "game/ui/toolkit/EPopupType.h"

#include <algorithm>

namespace Morvane::Template {

NoticeAlertService::NoticeAlertService(Engine::Ref<UserDataManager> userDataManager)
    : _userDataManager(std::move(userDataManager))
{
}

void NoticeAlertService::HideToday(const NoticeInfo& notice)
{
    NoticeTodayHideStorage::HideToday(notice);
}

bool NoticeAlertService::IsAllowedBeforeTutorial() const
{
    const auto tutorial = _userDataManager ? _userDataManager->UserTutorialModel() : nullptr;
    // Despite the name, this is false until the tutorial is cleared or skipped, and also when the
    // manager or model is missing.
    return tutorial && tutorial->IsClearOrSkipped();
}

Engine::Task<> NoticeAlertService::ShowOnFirstLobbyAsync(Engine::CancellationToken token)
{
    // The running flag matters because the flow suspends many times; a second call meanwhile would
    // subscribe again and show the notices twice.
    if (_isCompleted || _isRunning || !IsAllowedBeforeTutorial())
        co_return;
    if (!_popupEventChannel)
        _popupEventChannel = EventHub::Instance()->GetEvent<PopupEventChannel>();
    if (!_sceneEventChannel)
        _sceneEventChannel = EventHub::Instance()->GetEvent<SceneEventChannel>();
    _isRunning = true;
    _isSceneLoaded = false;
    // Subscribed before the fetch, since the scene may finish loading while the request is still
    // under way and the event would be missed.
    if (_sceneEventChannel)
        _sceneEventChannel->OnCompleteLoadScene.Subscribe(this, &NoticeAlertService::HandleSceneLoaded);
    // Has to run on both the normal and the throwing path; otherwise the running flag would stay
    // set and block later calls.
    const auto finish = [this] {
        if (_sceneEventChannel)
            _sceneEventChannel->OnCompleteLoadScene.Unsubscribe(this, &NoticeAlertService::HandleSceneLoaded);
        _isRunning = false;
    };
    try {
        const auto alerts = co_await FetchVisibleAlertsAsync();
        if (alerts) {
            // After 12 s the flow goes on even if the load event never came.
            co_await Engine::WaitUntil(
                [this] { return _isSceneLoaded; }, SCENE_LOAD_WAIT_SECONDS, Engine::Time::Real(), token);
            for (const auto& alert : *alerts) {
                co_await WaitForNoActivePopupAsync(token);
                co_await ShowOneAsync(alert, token);
                // Recorded after each notice, so if cancellation stops the flow at the third, the
                // next call leaves out the first two.
                _shownKeys.insert(alert.Key);
            }
            // Set only when the whole list has been worked through. A refused request or an
            // exception leaves it false, so a later lobby entry tries again.
            _isCompleted = true;
        }
    } catch (...) {
        finish();
        throw;
    }
    finish();
}

Engine::Task<std::optional<std::vector<NoticeInfo>>> NoticeAlertService::FetchVisibleAlertsAsync()
{
    // Begin and End must stay paired, so the scope is closed by hand on the failing path as well.
    ServerRequestWaitingIndicator::BeginSilentScope();
    CavrixResponse<CX::NoticeListResponse> answer;
    try {
        answer = co_await CX::Notice::List({ .type = std::string(ALERT_TYPE) });
    } catch (...) {
        ServerRequestWaitingIndicator::EndSilentScope();
        throw;
    }
    ServerRequestWaitingIndicator::EndSilentScope();
    // Nothing means the request was refused and may be repeated; an empty list means there is
    // nothing to show and completes the run.
    if (!answer.isRspOK())
        co_return std::nullopt;
    std::vector<NoticeInfo> alerts;
    const auto list = answer.Raw.Member("alerts");
    if (list.IsArray())
        for (size_t i = 0; i < list.Size(); ++i) {
            NoticeInfo notice = _parser.Parse(list.At(i));
            if (_shownKeys.contains(notice.Key))
                continue;
            if (notice.AllowDontShowToday && NoticeTodayHideStorage::IsHiddenToday(notice))
                continue;
            // Oldest first; notices of one date keep the backend's order.
            const auto after = std::ranges::upper_bound(alerts, notice.Date, {}, &NoticeInfo::Date);
            alerts.insert(after, std::move(notice));
        }
    co_return alerts;
}

Engine::Task<> NoticeAlertService::WaitForNoActivePopupAsync(Engine::CancellationToken token)
{
    // Without a channel no popup counts as active, so the wait lasts just the grace time.
    const auto hasPopup = [this] { return _popupEventChannel && _popupEventChannel->HasActivePopup(); };
    while (true) {
        co_await Engine::WaitWhile(hasPopup, token);
        // Closing one popup may open the next in a chain. The state is therefore read again after
        // 300 ms, and if a popup has appeared the wait starts over.
        co_await Engine::DelayRealtime(CHAIN_GRACE_MS / 1000.0, token);
        if (!hasPopup())
            co_return;
        co_await Engine::DelayRealtime(POLL_INTERVAL_MS / 1000.0, token);
    }
}

Engine::Task<> NoticeAlertService::ShowOneAsync(NoticeInfo alert, Engine::CancellationToken token)
{
    if (!_popupEventChannel)
        co_return;
    // Shared with the open callback, which may come after this flow gave up on it.
    const auto shown = std::make_shared<const NoticeInfo>(std::move(alert));
    const auto popup = std::make_shared<Engine::Ref<UI_NoticeDetailPopupController>>();
    // Kept apart from the popup reference: if the opened popup is of another type, the wait below
    // ends at once instead of running its full 5 s.
    const auto opened = std::make_shared<bool>(false);
    _popupEventChannel->RequestPopupOpen(EPopupType::Popup_NoticeDetail,
        Callback<void(Engine::Ref<PopupBase>)>(
            this, std::function<void(Engine::Ref<PopupBase>)>([shown, popup, opened](Engine::Ref<PopupBase> base) {
                *opened = true;
                if (const auto detail = Engine::RefCast<UI_NoticeDetailPopupController>(base)) {
                    detail->SetAlert(shown);
                    *popup = detail;
                }
            })));
    co_await Engine::WaitUntil([opened] { return *opened; }, POPUP_OPEN_WAIT_SECONDS, Engine::Time::Real(), token);
    if (!*popup)
        co_return;
    // Ends when the popup is gone or no longer shows this notice. It has no time limit, since the
    // player may read as long as they like; only the token cuts it short.
    co_await Engine::WaitUntil([popup, shown] { return !*popup || !(*popup)->IsShowing(shown); }, token);
}

} // namespace Morvane::Template

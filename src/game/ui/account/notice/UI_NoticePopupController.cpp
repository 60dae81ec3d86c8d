/*
 * Fetches the notices on Setup and hands them to the view, which shows them as slots. Each fetch
 * has its own cancellation source, tied to the popup's life, so a new Setup, hiding or destruction
 * cancels it and a late answer leaves the view alone. A tapped slot comes back as an event and
 * asks the popup channel for the detail popup. One predicate, built in OnCreate, decides what is
 * unread both for the first listing and for the later refresh.
 */
#include "game/ui/account/notice/UI_NoticePopupController.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/backend/account/ServerMy.h"
#include "game/backend/account/ServerNotice.h"
#include "game/backend/api/CX.h"
#include "game/core/channels/PopupEventChannel.h"
#include "game/core/channels/ToastEventChannel.h"
#include "game/core/events/EventHub.h"
#include "game/ui/account/notice/UI_NoticeDetailPopupController.h"
#include "game/ui/account/notice/UI_NoticePopupView.h"
#include "game/ui/toolkit/EToastType.h"
#include "game/ui/toolkit/reddot/conditions/RedDotData_Notice.h"

namespace Morvane::Template {

REGISTER_COMPONENT(UI_NoticePopupController);

void UI_NoticePopupController::OnCreate()
{
    PopupBase::OnCreate();
    _toastEventChannel = EventHub::Instance()->GetEvent<ToastEventChannel>();
    // With no red dot node, or one of another type, the cast gives null and the notice counts as
    // read.
    _isUnread = [this](const NoticeInfo& notice) {
        const auto node = _noticeRedDot.Get();
        auto* read = dynamic_cast<RedDotData_Notice*>(node.TryGet());
        return read && !read->IsRead(&notice);
    };
}

void UI_NoticePopupController::OnEnable()
{
    if (_view)
        _view->OnSlotClick.Subscribe(this, &UI_NoticePopupController::HandleSlotClick);
}

void UI_NoticePopupController::OnDisable()
{
    if (_view)
        _view->OnSlotClick.Unsubscribe(this, &UI_NoticePopupController::HandleSlotClick);
}

void UI_NoticePopupController::Setup()
{
    // Cancelled before its source is replaced, or an older answer could still fill the list after
    // a newer one.
    if (_loadCts)
        _loadCts->Cancel();
    _loadCts = Engine::CancellationSource::Linked({ DestroyToken() });
    if (_view)
        _view->Clear();
    _load = LoadNoticesAsync(_loadCts->Token());
}

void UI_NoticePopupController::OnHide()
{
    PopupBase::OnHide();
    if (_loadCts)
        _loadCts->Cancel();
    _loadCts.reset();
}

Engine::Task<> UI_NoticePopupController::LoadNoticesAsync(Engine::CancellationToken token)
{
    CX::NoticeListRequest request;
    const auto answer = co_await CX::Notice::List(request, token);
    // The popup can be hidden or set up again during the wait, so token and view are checked only
    // now.
    if (token.IsCancellationRequested() || !_view)
        co_return;
    if (answer.isRspOK()) {
        _view->ShowNotices(ServerMy::Notice().Notices(), _isUnread);
        co_return;
    }
    if (_toastEventChannel)
        _toastEventChannel->RequestToastOpen(EToastType::Toast_Negative,
            answer.LocalizeKey && !answer.LocalizeKey->empty() ? *answer.LocalizeKey : TOAST_KEY_LOAD_FAILED, {});
    // The empty list brings up the empty panel; with no notices the empty predicate is not called.
    _view->ShowNotices({}, {});
}

void UI_NoticePopupController::HandleSlotClick(const std::shared_ptr<const NoticeInfo>& info)
{
    if (!_popupEventChannel || !info)
        return;
    // The lambda holds its own share of the notice, which keeps it alive until the popup opens,
    // even if the slot is given another.
    _popupEventChannel->RequestPopupOpen(EPopupType::Popup_NoticeDetail,
        Callback<void(Engine::Ref<PopupBase>)>(this,
            std::function<void(Engine::Ref<PopupBase>)>(
                [this, info](Engine::Ref<PopupBase> popup) { HandleDetailOpened(info, popup); })));
}

void UI_NoticePopupController::HandleDetailOpened(std::shared_ptr<const NoticeInfo> info, Engine::Ref<PopupBase> popup)
{
    if (auto* detail = dynamic_cast<UI_NoticeDetailPopupController*>(popup.TryGet()))
        detail->SetNotice(std::move(info));
    if (_view)
        _view->RefreshUnread(_isUnread);
}

} // namespace Morvane::Template

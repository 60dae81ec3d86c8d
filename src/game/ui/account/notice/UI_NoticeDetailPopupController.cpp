/*
 * Shows one notice in either of two modes, list or alert, and acts on its link and on the
 * hide-today toggle. Setup resets the popup, then SetNotice or SetAlert supplies the notice;
 * `_isAlert` remembers which and decides what OnHide and IsShowing do. The notice is shared rather
 * than copied, so its pointer also serves as its identity.
 */
#include "game/ui/account/notice/UI_NoticeDetailPopupController.h"

#include "engine/device/UrlOpener.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/backend/account/INoticeAlertService.h"
#include "game/backend/account/ServerNotice.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/ui/account/notice/UI_NoticeDetailPopupView.h"
#include "game/ui/account/notice/UI_NoticeTodayHideToggle.h"
#include "game/ui/toolkit/reddot/conditions/RedDotData_Notice.h"

namespace Morvane::Template {

REGISTER_COMPONENT(UI_NoticeDetailPopupController);

void UI_NoticeDetailPopupController::OnEnable()
{
    if (_view)
        _view->OnClickLink.Subscribe(this, &UI_NoticeDetailPopupController::HandleClickLink);
}

void UI_NoticeDetailPopupController::OnDisable()
{
    if (_view)
        _view->OnClickLink.Unsubscribe(this, &UI_NoticeDetailPopupController::HandleClickLink);
}

void UI_NoticeDetailPopupController::HandleClickLink()
{
    if (_info && !_info->UrlLink.empty())
        Engine::UrlOpener::Open(_info->UrlLink);
}

void UI_NoticeDetailPopupController::Setup()
{
    _info.reset();
    _isAlert = false;
    if (_view)
        _view->Clear();
    if (_todayHideToggle)
        _todayHideToggle->Setup(false);
}

void UI_NoticeDetailPopupController::SetNotice(std::shared_ptr<const NoticeInfo> info)
{
    // A null notice is ignored, and whatever was shown before stays.
    if (!info)
        return;
    _info = std::move(info);
    _isAlert = false;
    if (_view)
        _view->SetNotice(*_info);
    const auto node = _noticeRedDot.Get();
    // Marking as read needs the notice kind of red dot; with any other node, or none, the notice
    // is still shown.
    if (auto* notice = dynamic_cast<RedDotData_Notice*>(node.TryGet()))
        notice->MarkRead(_info.get());
}

void UI_NoticeDetailPopupController::SetAlert(std::shared_ptr<const NoticeInfo> info)
{
    if (!info)
        return;
    _info = std::move(info);
    _isAlert = true;
    if (_view)
        _view->SetNotice(*_info);
    if (_todayHideToggle)
        _todayHideToggle->Setup(_info->AllowDontShowToday);
}

bool UI_NoticeDetailPopupController::IsShowing(const std::shared_ptr<const NoticeInfo>& info) const
{
    // Compares pointers, not contents: an equal notice held in another object does not count as
    // showing.
    return _isAlert && info && _info == info && IsActiveAndEnabled();
}

void UI_NoticeDetailPopupController::OnHide()
{
    // Must run before `_isAlert` is cleared, since list mode never hides a notice for the day. The
    // notice's own permission is checked again besides the toggle.
    if (_isAlert && _info && _info->AllowDontShowToday && _todayHideToggle && _todayHideToggle->IsOn())
        if (const auto alerts = GlobalServiceLocator::Instance().Get<INoticeAlertService>())
            alerts->HideToday(*_info);
    _isAlert = false;
    PopupBase::OnHide();
}

} // namespace Morvane::Template

#include "game/ui/account/notice/UI_NoticeDetailPopupController.h"

#include "engine/device/UrlOpener.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/ui/Label.h"
#include "engine/ui/Toggle.h"
#include "game/backend/account/INoticeAlertService.h"
#include "game/backend/account/ServerNotice.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/ui/toolkit/button/CustomButton.h"
#include "game/ui/toolkit/reddot/conditions/RedDotData_Notice.h"

namespace Morvane::Template {

REGISTER_COMPONENT(UI_NoticeDetailPopupController);

void UI_NoticeDetailPopupController::OnEnable()
{
    if (_linkButton)
        _linkButton->OnClick.Subscribe(this, &UI_NoticeDetailPopupController::HandleClickLink);
}

void UI_NoticeDetailPopupController::OnDisable()
{
    if (_linkButton)
        _linkButton->OnClick.Unsubscribe(this, &UI_NoticeDetailPopupController::HandleClickLink);
}

void UI_NoticeDetailPopupController::HandleClickLink()
{
    if (_info && !_info->UrlLink.empty())
        Engine::UrlOpener::Open(_info->UrlLink);
}

void UI_NoticeDetailPopupController::Setup()
{
    _info.reset();
    _rawContent.reset();
    _isAlert = false;
    for (const auto& label : { _titleText, _dateText, _contentText })
        if (label)
            label->SetText({});
    SetToggleVisible(false);
    if (_linkButtonArea)
        _linkButtonArea->SetActive(false);
}

void UI_NoticeDetailPopupController::SetToggleVisible(bool isVisible)
{
    if (_todayHideToggle)
        _todayHideToggle->SetIsOnWithoutNotify(false);
    if (_todayHideArea)
        _todayHideArea->SetActive(isVisible);
}

void UI_NoticeDetailPopupController::Show(const NoticeInfo& info)
{
    if (_titleText)
        _titleText->SetText(info.Title);
    if (_dateText)
        _dateText->SetText(info.DateText);
    if (_linkButtonArea)
        _linkButtonArea->SetActive(!info.UrlLink.empty());
    _rawContent = info.Content;
    ApplyContent();
}

void UI_NoticeDetailPopupController::ApplyContent()
{
    if (!_contentText || !_rawContent)
        return;
    if (!_contentFormatter)
        _contentFormatter.emplace(_contentText);
    // Measured on the label itself, so the bullets' hanging indent matches its font and size.
    _formattedFont = _contentText->FontAsset();
    _contentText->SetText(_contentFormatter->Format(*_rawContent));
}

void UI_NoticeDetailPopupController::OnLateUpdate()
{
    if (_rawContent && _contentText && _contentText->FontAsset() != _formattedFont)
        ApplyContent();
}

void UI_NoticeDetailPopupController::SetNotice(std::shared_ptr<const NoticeInfo> info)
{
    if (!info)
        return;
    _info = std::move(info);
    _isAlert = false;
    Show(*_info);
    const auto node = _noticeRedDot.Get();
    if (auto* notice = dynamic_cast<RedDotData_Notice*>(node.TryGet()))
        notice->MarkRead(_info.get());
}

void UI_NoticeDetailPopupController::SetAlert(std::shared_ptr<const NoticeInfo> info)
{
    if (!info)
        return;
    _info = std::move(info);
    _isAlert = true;
    Show(*_info);
    SetToggleVisible(_info->AllowDontShowToday);
}

bool UI_NoticeDetailPopupController::IsShowing(const std::shared_ptr<const NoticeInfo>& info) const
{
    return _isAlert && info && _info == info && IsActiveAndEnabled();
}

void UI_NoticeDetailPopupController::OnHide()
{
    if (_isAlert && _info && _info->AllowDontShowToday && _todayHideToggle && _todayHideToggle->IsOn())
        if (const auto alerts = GlobalServiceLocator::Instance().Get<INoticeAlertService>())
            alerts->HideToday(*_info);
    _isAlert = false;
    PopupBase::OnHide();
}

} // namespace Morvane::Template

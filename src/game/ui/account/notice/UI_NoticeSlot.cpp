/*
 * Shows one notice and reports a tap on it. The notice given to SetData is kept, so that later
 * clicks and unread refreshes work on the same one.
 */
#include "game/ui/account/notice/UI_NoticeSlot.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/ui/Label.h"
#include "game/backend/account/ServerNotice.h"
#include "game/ui/toolkit/button/CustomButton.h"

namespace Morvane::Template {

REGISTER_COMPONENT(UI_NoticeSlot);

void UI_NoticeSlot::OnEnable()
{
    if (_button)
        _button->OnClick.Subscribe(this, &UI_NoticeSlot::HandleClick);
}

void UI_NoticeSlot::OnDisable()
{
    if (_button)
        _button->OnClick.Unsubscribe(this, &UI_NoticeSlot::HandleClick);
}

void UI_NoticeSlot::HandleClick()
{
    // A slot that has no notice yet swallows the tap, so listeners do not get null from here.
    if (_info)
        OnClick.Raise(_info);
}

void UI_NoticeSlot::SetData(std::shared_ptr<const NoticeInfo> info, bool isUnread)
{
    // A null notice is allowed and blanks both texts.
    _info = std::move(info);
    if (_titleText)
        _titleText->SetText(_info ? _info->Title : std::string());
    if (_dateText)
        _dateText->SetText(_info ? _info->DateText : std::string());
    SetUnread(isUnread);
}

void UI_NoticeSlot::RefreshUnread(const UnreadPredicate& isUnread)
{
    // An empty predicate or a missing notice turns the dot off.
    SetUnread(_info && isUnread && isUnread(*_info));
}

void UI_NoticeSlot::SetUnread(bool isUnread)
{
    if (_redDotObject)
        _redDotObject->SetActive(isUnread);
}

} // namespace Morvane::Template

/*
 * Keeps a growing pool of slots and fills it from the front with the notices given. Slots are
 * hidden rather than destroyed, so a later list reuses them, and their clicks are passed on
 * through one event.
 */
#include "game/ui/account/notice/UI_NoticePopupView.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "game/backend/account/ServerNotice.h"

namespace Morvane::Template {

REGISTER_COMPONENT(UI_NoticePopupView);

void UI_NoticePopupView::ShowNotices(
    const std::vector<NoticeInfo>& notices, const UI_NoticeSlot::UnreadPredicate& isUnread)
{
    // Only the shortfall is made: 3 slots and 5 notices add 2, and a later list of 2 hides the
    // last 3. A failed instantiation must leave the loop, as the pool would not grow.
    while (_slots.size() < notices.size() && _slotContainer) {
        const Engine::Ref<UI_NoticeSlot> slot = _slotTemplate.Instantiate(_slotContainer.TryGet());
        if (!slot)
            break;
        slot->OnClick.Subscribe(this, &UI_NoticePopupView::HandleSlotClick);
        _slots.push_back(slot);
    }
    for (size_t i = 0; i < _slots.size(); ++i) {
        const bool shown = i < notices.size();
        _slots[i]->GetNode().SetActive(shown);
        if (shown) {
            // The slot gets its own copy, independent of the caller's vector. Unread is worked out
            // before the move empties `info`.
            auto info = std::make_shared<const NoticeInfo>(notices[i]);
            const bool unread = isUnread && isUnread(*info);
            _slots[i]->SetData(std::move(info), unread);
        }
    }
    if (_emptyPanel)
        _emptyPanel->SetActive(notices.empty());
}

void UI_NoticePopupView::Clear()
{
    for (const auto& slot : _slots)
        slot->GetNode().SetActive(false);
    if (_emptyPanel)
        _emptyPanel->SetActive(false);
}

void UI_NoticePopupView::RefreshUnread(const UI_NoticeSlot::UnreadPredicate& isUnread)
{
    for (const auto& slot : _slots)
        if (slot->GetNode().IsActiveSelf())
            slot->RefreshUnread(isUnread);
}

void UI_NoticePopupView::HandleSlotClick(const std::shared_ptr<const NoticeInfo>& info)
{
    OnSlotClick.Raise(info);
}

} // namespace Morvane::Template

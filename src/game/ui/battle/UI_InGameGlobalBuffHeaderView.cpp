/*
 * Draws the header's three badges and lets one tooltip at a time stand open among them. _openSlot
 * records which: a badge's click goes to HandleSlotClicked, which toggles or switches it, while
 * OnUpdate closes it on a press elsewhere. Enabling and disabling both leave it closed.
 */
#include "game/ui/battle/UI_InGameGlobalBuffHeaderView.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/battle/UI_InGameGlobalBuffSlotView.h"
#include "game/ui/toolkit/world/FollowingUIClickState.h"

namespace Morvane::Template {

REGISTER_COMPONENT(UI_InGameGlobalBuffHeaderView);

void UI_InGameGlobalBuffHeaderView::OnEnable()
{
    for (const auto& slot : { _defenseSlot, _manaSlot, _slowSlot })
        if (slot)
            slot->OnClicked.Subscribe(this, &UI_InGameGlobalBuffHeaderView::HandleSlotClicked);
    CloseOpenTooltip();
}

void UI_InGameGlobalBuffHeaderView::OnDisable()
{
    for (const auto& slot : { _defenseSlot, _manaSlot, _slowSlot })
        if (slot)
            slot->OnClicked.Unsubscribe(this, &UI_InGameGlobalBuffHeaderView::HandleSlotClicked);
    CloseOpenTooltip();
}

void UI_InGameGlobalBuffHeaderView::OnUpdate()
{
    if (!_openSlot || !FollowingUIClickState::IsClickDownThisFrame())
        return;
    const glm::vec3 point = FollowingUIClickState::ClickPositionThisFrame();
    // A press on the open badge's own button is left to HandleSlotClicked: closing here would
    // clear _openSlot, and the click that follows would open the tooltip again.
    if (!_openSlot->IsInsideClickArea({ point.x, point.y }))
        CloseOpenTooltip();
}

void UI_InGameGlobalBuffHeaderView::Set(
    const Engine::Ref<UI_InGameGlobalBuffSlotView>& slot, int value, const std::string& descKey, int descParam)
{
    // An unset slot is passed over, so the header also works with fewer badges.
    if (!slot)
        return;
    slot->SetValue(value);
    slot->SetDescription(descKey, descParam);
}

void UI_InGameGlobalBuffHeaderView::SetDefense(int value, const std::string& descKey, int descParam)
{
    Set(_defenseSlot, value, descKey, descParam);
}

void UI_InGameGlobalBuffHeaderView::SetMana(int value, const std::string& descKey, int descParam)
{
    Set(_manaSlot, value, descKey, descParam);
}

void UI_InGameGlobalBuffHeaderView::SetSlow(int value, const std::string& descKey, int descParam)
{
    Set(_slowSlot, value, descKey, descParam);
}

void UI_InGameGlobalBuffHeaderView::RebuildLayout()
{
    if (_layoutRoot)
        Engine::UI::RebuildLayoutImmediate(*_layoutRoot.Get());
}

void UI_InGameGlobalBuffHeaderView::CloseOpenTooltip()
{
    if (_openSlot)
        _openSlot->CloseTooltip();
    _openSlot = {};
}

void UI_InGameGlobalBuffHeaderView::HandleSlotClicked(const Engine::Ref<UI_InGameGlobalBuffSlotView>& slot)
{
    // Tapping the same badge twice opens and then closes it; tapping one and then another closes
    // the first and opens the second.
    if (_openSlot && _openSlot == slot) {
        CloseOpenTooltip();
        return;
    }
    // Has to come before the assignment, since it closes and clears whatever _openSlot holds.
    CloseOpenTooltip();
    _openSlot = slot;
    if (slot)
        slot->OpenTooltip();
}

} // namespace Morvane::Template

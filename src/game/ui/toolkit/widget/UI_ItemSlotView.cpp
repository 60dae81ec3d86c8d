/*
 * Writes frame, icon and amount to their widgets and turns the button's click into OnSlotClick.
 * Any widget may be unassigned, and its part is then skipped. The icon's own colour is saved
 * before the first tint so that it can be put back.
 */
#include "game/ui/toolkit/widget/UI_ItemSlotView.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"

namespace Morvane::Template {

REGISTER_COMPONENT(UI_ItemSlotView);

void UI_ItemSlotView::OnEnable()
{
    if (_slotButton)
        _slotButton->OnClick.Subscribe(this, &UI_ItemSlotView::HandleSlotClick);
}

void UI_ItemSlotView::OnDisable()
{
    if (_slotButton)
        _slotButton->OnClick.Unsubscribe(this, &UI_ItemSlotView::HandleSlotClick);
}

void UI_ItemSlotView::HandleSlotClick()
{
    OnSlotClick.Raise();
}

void UI_ItemSlotView::SetFrame(const std::string& spriteKey)
{
    // An empty key keeps the sprite already shown.
    if (_frameImage && !spriteKey.empty())
        _frameImage->SetSprite(spriteKey);
}

void UI_ItemSlotView::SetIcon(const std::string& spriteKey)
{
    if (_iconImage && !spriteKey.empty())
        _iconImage->SetSprite(spriteKey);
}

void UI_ItemSlotView::SetAmount(int64_t amount)
{
    if (!_amountText)
        return;
    // 5 shows as "5"; 0 or -3 clears the text and hides the label's node.
    _amountText->SetText(amount < 1 ? std::string() : std::to_string(amount));
    _amountText->GetNode().SetActive(amount > 0);
}

void UI_ItemSlotView::CacheIconColor()
{
    // The colour is read once only, since a later read could take a tint for the default. Without
    // an image the flag stays false and the next call tries again.
    if (_iconColorCached || !_iconImage)
        return;
    _defaultIconColor = _iconImage->GetColor();
    _iconColorCached = true;
}

void UI_ItemSlotView::SetIconColor(const Engine::Color& color)
{
    // Has to come before SetColor, or the tint itself would be saved as the default.
    CacheIconColor();
    if (_iconImage)
        _iconImage->SetColor(color);
}

void UI_ItemSlotView::ResetIconColor()
{
    CacheIconColor();
    if (_iconImage)
        _iconImage->SetColor(_defaultIconColor);
}

void UI_ItemSlotView::ApplyRewardType(EProfileType, int)
{
    // The icon is shown alike for every type and index, so both arguments are ignored.
    if (_iconImage)
        _iconImage->GetNode().SetActive(true);
}

} // namespace Morvane::Template

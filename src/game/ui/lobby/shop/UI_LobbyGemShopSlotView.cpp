/*
 * Writes the reward, name, price and first-purchase bonus of a gem product into the widgets of its
 * card. The setters are independent of each other, and each skips a widget that is not assigned,
 * so a card layout may leave some out.
 */
#include "game/ui/lobby/shop/UI_LobbyGemShopSlotView.h"

#include "engine/base/NumberFormat.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/ui/Label.h"
#include "game/core/localize/LocalizedText.h"
#include "game/ui/toolkit/widget/UI_ItemSlotController.h"

namespace Morvane::Template {

REGISTER_COMPONENT(UI_LobbyGemShopSlotView);

void UI_LobbyGemShopSlotView::SetReward(int rewardIndex, int64_t amount, const std::string& iconSpriteKey)
{
    if (!_itemSlot)
        return;
    // Setup goes first because the amount, the icon and the frame are then laid over what it made
    // of the reward. An empty icon key or frame leaves that part as Setup left it.
    _itemSlot->Setup(rewardIndex);
    _itemSlot->SetAmount(amount);
    if (!iconSpriteKey.empty())
        _itemSlot->SetIcon(iconSpriteKey);
    if (!_frame.empty())
        _itemSlot->SetFrame(_frame);
}

void UI_LobbyGemShopSlotView::SetNameKey(const std::string& key)
{
    if (_itemNameText)
        _itemNameText->SetKey(key);
}

void UI_LobbyGemShopSlotView::SetPrice(const std::string& price)
{
    if (_priceText)
        _priceText->SetText(price);
}

void UI_LobbyGemShopSlotView::SetDoubleBonus(bool shown, int64_t bonus)
{
    if (_doubleLabel)
        _doubleLabel->SetActive(shown);
    if (!_bonusAmountText)
        return;
    _bonusAmountText->GetNode().SetActive(shown);
    // The text is filled only while shown: a bonus of 500 puts 500 in the place of {0}. Hidden, it
    // keeps its last value, which is replaced at the next showing.
    if (shown)
        _bonusAmountText->SetParameter(Engine::FormatNumber(bonus, "N0"));
}

} // namespace Morvane::Template

/*
 * Draws what the shop slot decides and holds no rules of its own: item, name, remaining count,
 * sold-out panel and free or cost label. Each part is optional and skipped when it is not
 * assigned.
 */
#include "game/ui/lobby/shop/UI_LobbyDailyShopSlotView.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "game/core/localize/LocalizedText.h"
#include "game/ui/toolkit/widget/UI_ItemSlotController.h"

namespace Morvane::Template {

REGISTER_COMPONENT(UI_LobbyDailyShopSlotView);

void UI_LobbyDailyShopSlotView::SetItem(int itemIdx, int64_t amount, const std::string& iconSpriteKey, int frameIndex)
{
    if (!_itemSlot)
        return;
    _itemSlot->Setup(itemIdx);
    _itemSlot->SetAmount(amount);
    // The icon and frame are set after Setup so that they override what it chose; an empty key or
    // an index outside the list, such as -1, overrides nothing.
    if (!iconSpriteKey.empty())
        _itemSlot->SetIcon(iconSpriteKey);
    if (frameIndex >= 0 && static_cast<size_t>(frameIndex) < _frames.size() && !_frames[frameIndex].empty())
        _itemSlot->SetFrame(_frames[frameIndex]);
}

void UI_LobbyDailyShopSlotView::SetNameKey(const std::string& key)
{
    if (_itemNameText)
        _itemNameText->SetKey(key);
}

void UI_LobbyDailyShopSlotView::SetPurchaseLimit(int remaining, int limit)
{
    if (!_purchaseLimitText)
        return;
    // A limit of 0 or less hides the counter, which covers both unlimited products and the 0, 0
    // the slot sends.
    _purchaseLimitText->GetNode().SetActive(limit > 0);
    if (limit > 0)
        _purchaseLimitText->SetParameter(std::to_string(remaining), std::to_string(limit));
}

void UI_LobbyDailyShopSlotView::SetSoldOut(bool isAdsProduct, bool soldOut, bool isMaxLevel)
{
    const Engine::Ref<Engine::Node>& own = isAdsProduct ? _adsSoldOutPanel : _purchaseSoldOutPanel;
    const Engine::Ref<Engine::Node>& other = isAdsProduct ? _purchaseSoldOutPanel : _adsSoldOutPanel;
    // The slot can be given a product of the other kind, so that kind's panel is switched off each
    // time; otherwise it could stay visible.
    if (other)
        other->SetActive(false);
    if (own) {
        own->SetActive(soldOut);
        if (soldOut)
            SetSoldOutText(own, isMaxLevel);
    }
}

void UI_LobbyDailyShopSlotView::SetSoldOutText(const Engine::Ref<Engine::Node>& panel, bool isMaxLevel)
{
    const Engine::Ref<LocalizedText> text = panel->GetComponentInChildren<LocalizedText>(true);
    if (!text)
        return;
    if (isMaxLevel)
        text->SetText("MAX");
    else
        text->SetKey(SoldOutLocalKey);
}

void UI_LobbyDailyShopSlotView::SetFreeLabel(bool shown)
{
    if (_freeLabel)
        _freeLabel->SetActive(shown);
    if (_costLabel)
        _costLabel->SetActive(!shown);
}

} // namespace Morvane::Template

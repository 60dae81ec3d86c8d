#include "game/ui/lobby/pvp/UI_PvPShopBoxInfoPopupView.h"

#include "engine/base/NumberFormat.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "game/core/RLog.h"
#include "game/core/localize/LocalizedText.h"
#include "game/ui/toolkit/widget/UI_ItemSlotController.h"

#include <fmt/format.h>

namespace Morvane::Template {

REGISTER_COMPONENT(UI_PvPShopBoxInfoPopupView);

void UI_PvPShopBoxInfoPopupView::SetSoldOut(bool soldOut)
{
    if (_soldOutPanel)
        _soldOutPanel->SetActive(soldOut);
}

void UI_PvPShopBoxInfoPopupView::SetBoxProduct(int itemIdx, const std::string& nameKey, const std::string& descKey)
{
    if (_boxItemSlot) {
        _boxItemSlot->Setup(itemIdx);
        // Setup runs first and the amount is set to 0 after it, the same order the content slots
        // use.
        _boxItemSlot->SetAmount(0);
    }
    if (_boxNameText)
        _boxNameText->SetKey(nameKey);
    if (_boxDescText)
        _boxDescText->SetKey(descKey);
}

// Item 0 clears the slot before the icon and colour are put on, so Setup must stay ahead of them.
void UI_PvPShopBoxInfoPopupView::SetUnknownSlot(int slot, const std::string& iconSprite, const Engine::Color& color)
{
    if (slot < 0 || slot >= SlotCount() || !_contentSlots[slot])
        return;
    UI_ItemSlotController& item = *_contentSlots[slot];
    item.Setup(0);
    item.SetAmount(0);
    item.SetIcon(iconSprite);
    item.SetIconColor(color);
    // A null text hides the chance panel, which may still be showing from an earlier
    // SetContentSlot on the same slot.
    SetChance(slot, nullptr);
}

void UI_PvPShopBoxInfoPopupView::SetContentSlot(int slot, int rewardIndex, float chanceRate)
{
    if (slot < 0 || slot >= SlotCount() || !_contentSlots[slot])
        return;
    _contentSlots[slot]->Setup(rewardIndex);
    _contentSlots[slot]->SetAmount(0);
    const std::string chance = FormatChance(chanceRate);
    SetChance(slot, &chance);
}

void UI_PvPShopBoxInfoPopupView::SetSlotActive(int slot, bool active)
{
    if (slot < 0 || slot >= SlotCount())
        return;
    if (_contentSlots[slot])
        _contentSlots[slot]->GetNode().SetActive(active);
    // Showing a slot leaves its chance as it was; only SetContentSlot turns a chance on.
    if (!active)
        SetChance(slot, nullptr);
}

// Null hides the panel and leaves the old text in it. Callers have already rejected negative
// slots, which the cast to size_t relies on; each list is checked against its own length because
// the three may differ.
void UI_PvPShopBoxInfoPopupView::SetChance(int slot, const std::string* text)
{
    if (static_cast<size_t>(slot) < _contentChancePanels.size() && _contentChancePanels[slot])
        _contentChancePanels[slot]->SetActive(text != nullptr);
    if (text && static_cast<size_t>(slot) < _contentChanceTexts.size() && _contentChanceTexts[slot])
        _contentChanceTexts[slot]->SetText(*text);
}

void UI_PvPShopBoxInfoPopupView::ValidateWiring() const
{
    if (_contentSlots.size() != _contentChancePanels.size() || _contentSlots.size() != _contentChanceTexts.size())
        RLog::LogError(fmt::format("구성 슬롯 배선 길이 불일치 - slots: {}, panels: {}, chances: {}",
                           _contentSlots.size(), _contentChancePanels.size(), _contentChanceTexts.size()),
            LogTag);
}

// Takes a fraction, not a percentage: 0.125 becomes 12.5 and then "12.5%". At most four decimals
// are kept, and trailing zeros are dropped.
std::string UI_PvPShopBoxInfoPopupView::FormatChance(float chanceRate)
{
    return Engine::FormatNumber(static_cast<double>(chanceRate) * 100.0, CHANCE_FORMAT) + "%";
}

} // namespace Morvane::Template

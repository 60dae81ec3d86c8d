/*
 * Writes what the popup's controller passes in to the bound widgets. Each widget is tested on its
 * own, so a prefab lacking one still shows the others.
 */
#include "game/ui/lobby/iteminfo/UI_ItemInfoPopupView.h"

#include "engine/base/NumberFormat.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/core/localize/LocalizedText.h"
#include "game/ui/toolkit/widget/UI_ItemSlotController.h"

namespace Morvane::Template {

REGISTER_COMPONENT(UI_ItemInfoPopupView);

void UI_ItemInfoPopupView::SetItemInfo(int itemIndex, int itemAmount)
{
    if (!_itemSlot)
        return;
    _itemSlot->Setup(itemIndex);
    _itemSlot->SetAmount(itemAmount);
}

void UI_ItemInfoPopupView::UpdateItemName(const std::string& key)
{
    if (_nameText)
        _nameText->SetKey(key);
}

void UI_ItemInfoPopupView::UpdateItemDesc(const std::string& key, const std::optional<std::vector<float>>& values)
{
    if (!_descText)
        return;
    _descText->SetKey(key);
    // An empty list is treated like no list at all.
    if (!values || values->empty())
        return;
    // The text takes its parameters as strings, so each number is formatted first, in the order of
    // the values.
    std::vector<std::string> texts;
    texts.reserve(values->size());
    for (const float value : *values)
        texts.push_back(Engine::FormatNumber(value));
    _descText->SetParameter(std::move(texts));
}

} // namespace Morvane::Template

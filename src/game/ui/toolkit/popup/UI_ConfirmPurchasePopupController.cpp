/*
 * Fills the purchase popup with a product and its price, and stores the callback that the base
 * class runs on confirm.
 */
#include "game/ui/toolkit/popup/UI_ConfirmPurchasePopupController.h"

#include "engine/scene/ComponentRegistry.h"

namespace Morvane::Template {

REGISTER_COMPONENT(UI_ConfirmPurchasePopupController);
REGISTER_COMPONENT(UI_ConfirmPurchasePopupView);

void UI_ConfirmPurchasePopupView::SetProduct(int itemIdx, int64_t itemAmount)
{
    if (!_itemSlot)
        return;
    _itemSlot->Setup(itemIdx);
    _itemSlot->SetAmount(itemAmount);
    // The name key comes from the slot, so the slot must be set up with this item first.
    if (_itemNameText)
        _itemNameText->SetKey(_itemSlot->NameKey());
}

void UI_ConfirmPurchasePopupView::SetCost(int currencyIndex, int cost)
{
    if (!_costText)
        return;
    _costText->SetCurrencyIndex(currencyIndex);
    _costText->SetOnlyCost(true);
    _costText->SetFormattedValue(cost);
}

void UI_ConfirmPurchasePopupController::Show(const ConfirmPurchaseInfo& info, Callback<void()> onConfirm)
{
    if (_view) {
        _view->SetProduct(info.ItemIdx, info.ItemAmount);
        _view->SetCost(info.CurrencyIndex, info.Cost);
    }
    // `Setup` empties this callback, so `Show` has to come after it.
    _onConfirm = std::move(onConfirm);
}

} // namespace Morvane::Template

#pragma once

#include "engine/base/Ref.h"
#include "game/ui/toolkit/currency/UI_CurrencyText.h"
#include "game/ui/toolkit/popup/UI_ConfirmPopupViewBase.h"
#include "game/ui/toolkit/widget/UI_ItemSlotController.h"

#include <cstdint>

namespace Morvane::Template {

/// The purchase confirmation's face: the product in its slot, its price and the confirm button.
class UI_ConfirmPurchasePopupView final : public UI_ConfirmPopupViewBase {
public:
    FIELDS(UI_ConfirmPurchasePopupView, _itemSlot, _costText)

    void SetProduct(int itemIdx, int64_t itemAmount);
    /// The price in its currency, as a cost the balance may not reach.
    void SetCost(int currencyIndex, int cost);

private:
    Engine::Ref<UI_ItemSlotController> _itemSlot;
    Engine::Ref<UI_CurrencyText> _costText;
};

} // namespace Morvane::Template

#pragma once

#include "engine/base/Ref.h"
#include "game/core/localize/LocalizedText.h"
#include "game/ui/toolkit/currency/UI_CurrencyText.h"
#include "game/ui/toolkit/popup/UI_ConfirmPopupViewBase.h"
#include "game/ui/toolkit/widget/UI_ItemSlotController.h"

#include <cstdint>

namespace Morvane::Template {

/// The purchase confirmation's face: the product in its slot and by its name, its price and the confirm button.
class UI_ConfirmPurchasePopupView final : public UI_ConfirmPopupViewBase {
public:
    FIELDS(UI_ConfirmPurchasePopupView, _itemSlot, _itemNameText, _costText)

    /// The product's icon and amount in the slot, and its name under it: the icon alone left the player to guess
    /// which of the items that look alike he was buying.
    void SetProduct(int itemIdx, int64_t itemAmount);
    /// The price in its currency, as a cost the balance may not reach.
    void SetCost(int currencyIndex, int cost);

private:
    Engine::Ref<UI_ItemSlotController> _itemSlot;
    Engine::Ref<LocalizedText> _itemNameText;
    Engine::Ref<UI_CurrencyText> _costText;
};

} // namespace Morvane::Template

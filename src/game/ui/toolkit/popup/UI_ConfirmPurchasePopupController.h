#pragma once

#include "game/core/patterns/Callback.h"
#include "game/ui/toolkit/popup/UI_ConfirmPopupControllerBase.h"
#include "game/ui/toolkit/popup/UI_ConfirmPurchasePopupView.h"

#include <cstdint>

namespace Morvane::Template {

/// What a purchase confirmation shows: the product (a reward index and amount) and its price.
struct ConfirmPurchaseInfo {
    int ItemIdx = 0;
    int64_t ItemAmount = 0;
    int CurrencyIndex = 0;
    int Cost = 0;
};

/// Asks the player to confirm a purchase: `Popup_ConfirmPurchase`. Confirming closes the popup first, then runs the
/// callback once, so that what the callback opens shows after it; a close button dismisses without it.
class UI_ConfirmPurchasePopupController final
    : public UI_ConfirmPopupControllerBase<UI_ConfirmPurchasePopupView, true> {
public:
    FIELDS(UI_ConfirmPurchasePopupController)

    void Show(const ConfirmPurchaseInfo& info, Callback<void()> onConfirm);
};

} // namespace Morvane::Template

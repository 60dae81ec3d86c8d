#pragma once

#include "game/ui/toolkit/popup/PopupBase.h"

namespace Morvane::Template {

/// `Popup_PurchaseWaiting`: the cover held over the screen while a store purchase runs; the purchase flow opens and
/// closes it. It takes every tap and has no behaviour of its own.
class UI_PurchaseWaitingPopupController final : public PopupBase {
    FIELDS(UI_PurchaseWaitingPopupController)

public:
    void Setup() override { }
};

} // namespace Morvane::Template

#pragma once

#include "game/core/patterns/Callback.h"
#include "game/ui/toolkit/popup/UI_CommonAlertPopupView.h"
#include "game/ui/toolkit/popup/UI_ConfirmPopupControllerBase.h"

#include <string>
#include <vector>

namespace Morvane::Template {

/// Asks the player to confirm what a localised description says: `Popup_CommonAlert`. The confirm button runs the
/// callback once and closes the popup; a close button dismisses it without the callback.
class UI_CommonAlertPopupController final : public UI_ConfirmPopupControllerBase<UI_CommonAlertPopupView, false> {
public:
    FIELDS(UI_CommonAlertPopupController)

    void Show(const std::string& descLocalKey, Callback<void()> onConfirm);
};

} // namespace Morvane::Template

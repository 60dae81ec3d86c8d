#pragma once

#include "game/core/patterns/Callback.h"
#include "game/ui/toolkit/popup/UI_CommonAlertPopupView.h"
#include "game/ui/toolkit/popup/UI_ConfirmPopupControllerBase.h"

#include <string>
#include <vector>

namespace Morvane::Template {

/// The common alert whose description takes text parameters: `Popup_CommonAlert02`. Confirming runs the callback
/// once, then closes.
class UI_CommonAlert02PopupController final : public UI_ConfirmPopupControllerBase<UI_CommonAlert02PopupView, false> {
public:
    FIELDS(UI_CommonAlert02PopupController)

    void Show(const std::string& descLocalKey, const std::vector<std::string>& parameters, Callback<void()> onConfirm);
};

} // namespace Morvane::Template

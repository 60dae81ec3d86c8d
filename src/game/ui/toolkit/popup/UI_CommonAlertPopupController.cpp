/*
 * Show sets the description key on the view, if there is one, and replaces the stored confirm
 * callback either way.
 */
#include "game/ui/toolkit/popup/UI_CommonAlertPopupController.h"

#include "engine/scene/ComponentRegistry.h"

namespace Morvane::Template {

REGISTER_COMPONENT(UI_CommonAlertPopupController);

void UI_CommonAlertPopupController::Show(const std::string& descLocalKey, Callback<void()> onConfirm)
{
    if (_view)
        _view->SetDescKey(descLocalKey);
    _onConfirm = std::move(onConfirm);
}

} // namespace Morvane::Template

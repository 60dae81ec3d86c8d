/*
 * Show hands the description key and its parameters to the view, if there is one, and replaces the
 * stored confirm callback either way.
 */
#include "game/ui/toolkit/popup/UI_CommonAlert02PopupController.h"

#include "engine/scene/ComponentRegistry.h"

namespace Morvane::Template {

REGISTER_COMPONENT(UI_CommonAlert02PopupController);

void UI_CommonAlert02PopupController::Show(
    const std::string& descLocalKey, const std::vector<std::string>& parameters, Callback<void()> onConfirm)
{
    if (_view)
        _view->SetDesc(descLocalKey, parameters);
    _onConfirm = std::move(onConfirm);
}

} // namespace Morvane::Template

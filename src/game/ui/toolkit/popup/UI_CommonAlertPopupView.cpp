/*
 * Puts localisation keys into the description text of the two alert popups; with no description
 * text assigned, both setters return without effect.
 */
#include "game/ui/toolkit/popup/UI_CommonAlertPopupView.h"

#include "engine/scene/ComponentRegistry.h"

namespace Morvane::Template {

REGISTER_COMPONENT(UI_CommonAlertPopupView);
REGISTER_COMPONENT(UI_CommonAlert02PopupView);

void UI_CommonAlertPopupView::SetDescKey(const std::string& descLocalKey)
{
    if (_descText)
        _descText->SetKey(descLocalKey);
}

// Works on the inherited `_descText`, so the base class's `SetDescKey` changes the same text.
void UI_CommonAlert02PopupView::SetDesc(const std::string& descLocalKey, const std::vector<std::string>& parameters)
{
    if (!_descText)
        return;
    _descText->SetKey(descLocalKey);
    if (!parameters.empty())
        _descText->SetParameter(parameters);
}

} // namespace Morvane::Template

/*
 * Shows a message from a localisation key or as finished text, refitting the toast's body after
 * each change.
 */
#include "game/ui/toolkit/toast/UI_DefaultToastController.h"

#include "engine/scene/ComponentRegistry.h"

namespace Morvane::Template {

REGISTER_COMPONENT(UI_DefaultToastController);

void UI_DefaultToastController::Initialize(const std::string& toastKey, const std::string& msgKey)
{
    ToastBase::Initialize(toastKey, msgKey);
    if (_toastMsg)
        _toastMsg->SetKey(msgKey);
    // Comes after the text is set, since the fit is made to the label's current content. The same
    // order holds in the other setters.
    FitToText();
}

void UI_DefaultToastController::SetMsg(const std::string& msg)
{
    if (_toastMsg)
        _toastMsg->SetText(msg);
    FitToText();
}

void UI_DefaultToastController::UpdateLocalText(const std::string& msgKey)
{
    if (_toastMsg)
        _toastMsg->SetKey(msgKey);
    FitToText();
}

void UI_DefaultToastController::FitToText()
{
    if (_toastMsg)
        FitBodyTo(_toastMsg->GetTMP());
}

} // namespace Morvane::Template

/*
 * Runs the base set-up, then replaces the banner's text only when the request carries a key.
 */
#include "game/ui/toolkit/toast/UI_GameStartToastController.h"

#include "engine/scene/ComponentRegistry.h"

namespace Morvane::Template {

REGISTER_COMPONENT(UI_GameStartToastController);

void UI_GameStartToastController::Initialize(const std::string& toastKey, const std::string& msgKey)
{
    ToastBase::Initialize(toastKey, msgKey);
    if (_toastMsg && !msgKey.empty())
        _toastMsg->SetKey(msgKey);
}

} // namespace Morvane::Template

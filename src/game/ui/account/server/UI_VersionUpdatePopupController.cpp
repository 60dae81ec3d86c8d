/*
 * Offers a way to the store and, for an optional update, a way to postpone it. Configure decides
 * which of the two the player gets and should run before the buttons are used; the opener supplies
 * what postponing does.
 */
#include "game/ui/account/server/UI_VersionUpdatePopupController.h"

#include "engine/device/UrlOpener.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "game/ui/toolkit/button/CustomButton.h"

namespace Morvane::Template {

REGISTER_COMPONENT(UI_VersionUpdatePopupController);

void UI_VersionUpdatePopupController::OnEnable()
{
    if (_storeButton)
        _storeButton->OnClick.Subscribe(this, &UI_VersionUpdatePopupController::HandleStore);
    if (_laterButton)
        _laterButton->OnClick.Subscribe(this, &UI_VersionUpdatePopupController::HandleLater);
}

void UI_VersionUpdatePopupController::OnDisable()
{
    if (_storeButton)
        _storeButton->OnClick.Unsubscribe(this, &UI_VersionUpdatePopupController::HandleStore);
    if (_laterButton)
        _laterButton->OnClick.Unsubscribe(this, &UI_VersionUpdatePopupController::HandleLater);
}

void UI_VersionUpdatePopupController::Configure(bool isForced, Callback<void()> onLater)
{
    // Replaces any earlier action, even with an empty one, so a reused popup does not run the
    // action of a previous opener.
    _onLater = std::move(onLater);
    if (_laterButton)
        _laterButton->GetNode().SetActive(!isForced);
}

void UI_VersionUpdatePopupController::HandleLater()
{
    // Only the opener's action runs here; closing the popup is not done by this method.
    if (_onLater)
        _onLater();
}

void UI_VersionUpdatePopupController::OpenStore(const std::string& url)
{
    if (!url.empty())
        Engine::UrlOpener::Open(url);
}

} // namespace Morvane::Template

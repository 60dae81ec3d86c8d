/*
 * Carries a tap on one of the exit popup's two buttons to its outcome in two steps: the view turns
 * the button's click into an event of its own, and the controller answers that event. Leaving
 * force-kills through the player channel and then closes every popup, while continuing closes just
 * this one. Both classes subscribe in OnEnable and unsubscribe in OnDisable, so neither handles
 * clicks while disabled.
 */
#include "game/ui/battle/UI_InGameExitPopupController.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/core/channels/PlayerEventChannel.h"
#include "game/core/channels/PopupEventChannel.h"
#include "game/core/events/EventHub.h"
#include "game/ui/toolkit/button/CustomButton.h"

namespace Morvane::Template {

REGISTER_COMPONENT(UI_InGameExitPopupView);
REGISTER_COMPONENT(UI_InGameExitPopupController);

void UI_InGameExitPopupView::OnEnable()
{
    if (_exitButton)
        _exitButton->OnClick.Subscribe(this, &UI_InGameExitPopupView::HandleExit);
    if (_continueButton)
        _continueButton->OnClick.Subscribe(this, &UI_InGameExitPopupView::HandleContinue);
}

void UI_InGameExitPopupView::OnDisable()
{
    if (_exitButton)
        _exitButton->OnClick.Unsubscribe(this, &UI_InGameExitPopupView::HandleExit);
    if (_continueButton)
        _continueButton->OnClick.Unsubscribe(this, &UI_InGameExitPopupView::HandleContinue);
}

void UI_InGameExitPopupController::OnCreate()
{
    _isTween = true;
    _playerEventChannel = EventHub::Instance()->GetEvent<PlayerEventChannel>();
}

void UI_InGameExitPopupController::OnEnable()
{
    if (_view) {
        _view->OnExitButtonClick.Subscribe(this, &UI_InGameExitPopupController::HandleExit);
        _view->OnContinueButtonClick.Subscribe(this, &UI_InGameExitPopupController::HandleContinue);
    }
}

void UI_InGameExitPopupController::OnDisable()
{
    if (_view) {
        _view->OnExitButtonClick.Unsubscribe(this, &UI_InGameExitPopupController::HandleExit);
        _view->OnContinueButtonClick.Unsubscribe(this, &UI_InGameExitPopupController::HandleContinue);
    }
}

void UI_InGameExitPopupController::HandleExit()
{
    // A missing player channel skips the kill alone; the popups still close.
    if (_playerEventChannel)
        _playerEventChannel->ForceKill();
    if (const auto popups = EventHub::Instance()->GetEvent<PopupEventChannel>())
        popups->AllPopupClose();
}

void UI_InGameExitPopupController::HandleContinue()
{
    // Leads to the close subscribers, among them the leave button's HidePopup, which does the
    // hiding.
    Close();
}

} // namespace Morvane::Template

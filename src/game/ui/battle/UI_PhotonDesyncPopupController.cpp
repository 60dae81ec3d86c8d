/*
 * Passes a press of the desync popup's confirm button from the view to the controller, which turns
 * it into a lost match with a checksum error as the reason. The view knows only its button and
 * message and raises OnConfirmButtonClick; the controller listens to that while it is enabled.
 */
#include "game/ui/battle/UI_PhotonDesyncPopupController.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/battle/rules/flow/GameResultHandler.h"
#include "game/core/channels/EnemyEventChannel.h"
#include "game/core/events/EventHub.h"
#include "game/core/localize/LocalizedText.h"
#include "game/ui/toolkit/button/CustomButton.h"

namespace Morvane::Template {

REGISTER_COMPONENT(UI_PhotonDesyncPopupView);
REGISTER_COMPONENT(UI_PhotonDesyncPopupController);

void UI_PhotonDesyncPopupView::OnEnable()
{
    if (_confirmButton)
        _confirmButton->OnClick.Subscribe(this, &UI_PhotonDesyncPopupView::HandleConfirm);
}

void UI_PhotonDesyncPopupView::OnDisable()
{
    // Mirrors OnEnable with the same object and method, so that enabling the popup again does not
    // leave two subscriptions and confirm twice.
    if (_confirmButton)
        _confirmButton->OnClick.Unsubscribe(this, &UI_PhotonDesyncPopupView::HandleConfirm);
}

void UI_PhotonDesyncPopupView::UpdateMessageKey(const std::string& key)
{
    if (_messageText)
        _messageText->SetKey(key);
}

void UI_PhotonDesyncPopupController::OnCreate()
{
    _enemyChannel = EventHub::Instance()->GetEvent<EnemyEventChannel>();
}

void UI_PhotonDesyncPopupController::OnEnable()
{
    if (_view)
        _view->OnConfirmButtonClick.Subscribe(this, &UI_PhotonDesyncPopupController::HandleConfirm);
}

void UI_PhotonDesyncPopupController::OnDisable()
{
    if (_view)
        _view->OnConfirmButtonClick.Unsubscribe(this, &UI_PhotonDesyncPopupController::HandleConfirm);
}

void UI_PhotonDesyncPopupController::HandleConfirm()
{
    // The end of the match takes this reason on the next loss of every life, once; the popup stays until then.
    GameResultHandler::SetPendingEndReason(EGameEndReason::ChecksumError);
    // Comes after the reason is set: a listener that ends the match during this call already finds
    // it.
    if (_enemyChannel)
        _enemyChannel->LifeDepleted();
}

} // namespace Morvane::Template

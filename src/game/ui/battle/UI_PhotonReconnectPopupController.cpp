#include "game/ui/battle/UI_PhotonReconnectPopupController.h"

#include "engine/base/NumberFormat.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Selectable.h"
#include "game/core/channels/NetworkLifecycleEventChannel.h"
#include "game/core/channels/ToastEventChannel.h"
#include "game/core/events/EventHub.h"
#include "game/core/localize/LocalizedText.h"

#include <algorithm>

namespace Morvane::Template {

REGISTER_COMPONENT(UI_PhotonReconnectPopupView);
REGISTER_COMPONENT(UI_PhotonReconnectPopupController);

void UI_PhotonReconnectPopupView::OnEnable()
{
    if (_confirmButton)
        _confirmButton->Clicked().Subscribe(this, &UI_PhotonReconnectPopupView::HandleConfirm);
}

void UI_PhotonReconnectPopupView::OnDisable()
{
    if (_confirmButton)
        _confirmButton->Clicked().Unsubscribe(this, &UI_PhotonReconnectPopupView::HandleConfirm);
}

void UI_PhotonReconnectPopupView::UpdateStatusKey(const std::string& key)
{
    if (_statusText)
        _statusText->SetKey(key);
}

void UI_PhotonReconnectPopupView::UpdateCountdown(int32_t secondsRemaining)
{
    if (!_countdownText)
        return;
    _countdownText->SetParameter(Engine::FormatNumber(std::max(0, secondsRemaining)));
    // With nothing left to count the line is hidden: a bare "0" under the status reads as a timer that ran out.
    _countdownText->GetNode().SetActive(secondsRemaining > 0);
}

void UI_PhotonReconnectPopupController::OnCreate()
{
    _networkChannel = EventHub::Instance()->GetEvent<NetworkLifecycleEventChannel>();
    _toastEventChannel = EventHub::Instance()->GetEvent<ToastEventChannel>();
}

void UI_PhotonReconnectPopupController::Setup()
{
    // The battle stands frozen under this popup until the game starts again, which ends the suppression: a notice
    // of the match (its bans, an attack) would stay above the popup's dim for as long, and one to come says nothing.
    if (_toastEventChannel)
        _toastEventChannel->SetToastSuppressed(true);
    if (!_view)
        return;
    _view->UpdateStatusKey(LOC_KEY_STATUS_TRYING);
    _view->UpdateCountdown(0);
}

void UI_PhotonReconnectPopupController::OnEnable()
{
    if (_view)
        _view->OnConfirmClick.Subscribe(this, &UI_PhotonReconnectPopupController::HandleConfirm);
}

void UI_PhotonReconnectPopupController::OnDisable()
{
    if (_view)
        _view->OnConfirmClick.Unsubscribe(this, &UI_PhotonReconnectPopupController::HandleConfirm);
}

void UI_PhotonReconnectPopupController::HandleConfirm()
{
    if (_networkChannel)
        _networkChannel->ReconnectConfirmed();
}

} // namespace Morvane::Template

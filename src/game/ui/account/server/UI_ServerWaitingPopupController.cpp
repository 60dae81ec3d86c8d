/*
 * Runs two independent timers while the popup is shown: a short one that reveals the panel and a
 * long one that asks for the popup to be closed. Each has its own cancellation source, so the long
 * one can be switched off while the panel still appears.
 */
#include "game/ui/account/server/UI_ServerWaitingPopupController.h"

#include "engine/base/Waits.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "game/core/channels/PopupEventChannel.h"

namespace Morvane::Template {

REGISTER_COMPONENT(UI_ServerWaitingPopupController);

void UI_ServerWaitingPopupController::OnShow()
{
    // Starts a fresh watch on each show, so a time-out turned off earlier is on again; turning it
    // off has to come after this call.
    PopupBase::OnShow();
    if (_panelRoot)
        _panelRoot->SetActive(false);
    StartPanelDelay();
    StartWatch();
}

void UI_ServerWaitingPopupController::OnHide()
{
    // With the default 0.3 seconds, hiding after 0.2 cancels the delay and the panel is never
    // seen.
    CancelWatch();
    CancelPanelDelay();
    if (_panelRoot)
        _panelRoot->SetActive(false);
    PopupBase::OnHide();
}

void UI_ServerWaitingPopupController::StartPanelDelay()
{
    CancelPanelDelay();
    // Linked to the destroy token, so the wait also ends with the component.
    _panelCts = Engine::CancellationSource::Linked({ DestroyToken() });
    ShowPanelDelayedAsync(_panelCts->Token()).Forget();
}

void UI_ServerWaitingPopupController::StartWatch()
{
    CancelWatch();
    _watchCts = Engine::CancellationSource::Linked({ DestroyToken() });
    WatchAsync(_watchCts->Token()).Forget();
}

void UI_ServerWaitingPopupController::CancelWatch()
{
    if (_watchCts)
        _watchCts->Cancel();
    _watchCts.reset();
}

void UI_ServerWaitingPopupController::CancelPanelDelay()
{
    if (_panelCts)
        _panelCts->Cancel();
    _panelCts.reset();
}

Engine::Task<> UI_ServerWaitingPopupController::ShowPanelDelayedAsync(Engine::CancellationToken token)
{
    try {
        co_await Engine::DelayUnscaled(_panelShowDelaySeconds, token);
        if (_panelRoot)
            _panelRoot->SetActive(true);
    } catch (const Engine::OperationCanceled&) {
    }
}

Engine::Task<> UI_ServerWaitingPopupController::WatchAsync(Engine::CancellationToken token)
{
    try {
        co_await Engine::DelayUnscaled(_timeoutSeconds, token);
        if (_popupEventChannel)
            _popupEventChannel->RequestPopupClose(PopupType);
    } catch (const Engine::OperationCanceled&) {
    }
}

} // namespace Morvane::Template

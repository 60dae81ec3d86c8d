/*
 * Displays the refund service's current entry and keeps it up to date from two events: a list
 * change redraws everything, while a second's tick normally rewrites only the countdown. Showing
 * the popup looks up the services and subscribes, and hiding it unsubscribes. A purchase click is
 * handed to the service, and the popup closes when Render finds no entry left.
 */
#include "game/ui/lobby/refund/UI_RefundWarningPopupController.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/core/channels/TimeEventChannel.h"
#include "game/core/events/EventHub.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/store/IIAPService.h"
#include "game/store/IRefundRestoreService.h"
#include "game/ui/lobby/refund/UI_RefundWarningPopupView.h"

namespace Morvane::Template {

REGISTER_COMPONENT(UI_RefundWarningPopupController);

void UI_RefundWarningPopupController::Setup()
{
    _isPurchasing = false;
}

void UI_RefundWarningPopupController::OnShow()
{
    PopupBase::OnShow();
    RegisterEvent();
    // Must follow RegisterEvent, which fetches the refund service; without it Render would see no
    // entry and close the popup.
    Render();
}

void UI_RefundWarningPopupController::OnHide()
{
    UnRegisterEvent();
    PopupBase::OnHide();
}

void UI_RefundWarningPopupController::RegisterEvent()
{
    if (_view)
        _view->OnPurchaseClick.Subscribe(this, &UI_RefundWarningPopupController::HandlePurchaseClick);
    _timeEventChannel = EventHub::Instance()->GetEvent<TimeEventChannel>();
    if (_timeEventChannel)
        _timeEventChannel->OnSecondChanged.Subscribe(this, &UI_RefundWarningPopupController::HandleSecondChanged);
    _refundService = GlobalServiceLocator::Instance().Get<IRefundRestoreService>();
    if (_refundService)
        _refundService->OnRefundListChanged.Subscribe(this, &UI_RefundWarningPopupController::HandleRefundListChanged);
    // Only asked for prices, so there is nothing to subscribe to or release.
    _iapService = GlobalServiceLocator::Instance().Get<IIAPService>();
}

void UI_RefundWarningPopupController::UnRegisterEvent()
{
    // Works on the references RegisterEvent stored instead of looking them up again, so the
    // handlers come off the same objects they were added to.
    if (_view)
        _view->OnPurchaseClick.Unsubscribe(this, &UI_RefundWarningPopupController::HandlePurchaseClick);
    if (_timeEventChannel)
        _timeEventChannel->OnSecondChanged.Unsubscribe(this, &UI_RefundWarningPopupController::HandleSecondChanged);
    if (_refundService)
        _refundService->OnRefundListChanged.Unsubscribe(
            this, &UI_RefundWarningPopupController::HandleRefundListChanged);
}

void UI_RefundWarningPopupController::Render()
{
    // A missing service is treated like an empty list.
    const std::optional<RefundEntry> entry = _refundService ? _refundService->Current() : std::nullopt;
    if (!entry) {
        Close();
        return;
    }
    // Stored before the view check, so IsBlocked and the comparison in HandleSecondChanged hold
    // even without a view.
    _isBlocked = _refundService->IsExpired(*entry);
    if (!_view)
        return;
    _view->SetDesc(entry->ProductId(), _isBlocked);
    _view->SetPrice(_iapService ? _iapService->GetProductPrice(entry->ProductId()) : "N/A");
    _view->SetRemainCount(_refundService->PendingCount());
    // RemainTime is a moment, not a span; subtracting the current time yields the span the view
    // expects.
    if (_timeEventChannel)
        _view->SetRemainTime(entry->RemainTime() - _timeEventChannel->GetNow());
}

void UI_RefundWarningPopupController::HandleSecondChanged(const Engine::DateTime& now)
{
    const std::optional<RefundEntry> entry = _refundService ? _refundService->Current() : std::nullopt;
    if (!entry)
        return;
    // Crossing the deadline changes the description and the close button too, so a full Render is
    // needed. It also updates _isBlocked, and the next tick is back to the countdown alone.
    if (_refundService->IsExpired(*entry) != _isBlocked) {
        Render();
        return;
    }
    if (_view)
        _view->SetRemainTime(entry->RemainTime() - now);
}

void UI_RefundWarningPopupController::HandleRefundListChanged()
{
    Render();
}

void UI_RefundWarningPopupController::HandlePurchaseClick()
{
    PurchaseAsync().Forget();
}

Engine::Task<> UI_RefundWarningPopupController::PurchaseAsync()
{
    // A click during a running purchase is dropped.
    if (_isPurchasing || !_refundService)
        co_return;
    _isPurchasing = true;
    // The destructor clears the flag however the coroutine ends, even by an exception, where an
    // assignment after the await would be skipped and further clicks would stay ignored.
    struct Release {
        bool& flag;
        ~Release() { flag = false; }
    } release { _isPurchasing };
    // The service shows its own waiting cover and toasts; a success changes the list, which renders again.
    co_await _refundService->PurchaseCurrentAsync();
}

} // namespace Morvane::Template

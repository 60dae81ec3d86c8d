#pragma once

#include "engine/base/DateTime.h"
#include "engine/base/Ref.h"
#include "engine/base/Task.h"
#include "game/ui/toolkit/popup/PopupBase.h"

namespace Morvane::Template {

class IIAPService;
class IRefundRestoreService;
class TimeEventChannel;
class UI_RefundWarningPopupView;

/// `Popup_RefundWarning`: the first refunded purchase the player must buy again, with its price, the others waiting
/// and the time left. Past the deadline it cannot be closed: only buying again remains. It closes itself once the
/// list is empty.
class UI_RefundWarningPopupController final : public PopupBase {
    FIELDS(UI_RefundWarningPopupController, _view)

public:
    void Setup() override;
    void OnShow() override;
    void OnHide() override;
    void Render();
    bool IsBlocked() const noexcept { return _isBlocked; }

    void HandleSecondChanged(const Engine::DateTime& now);
    void HandleRefundListChanged();
    void HandlePurchaseClick();

private:
    void RegisterEvent();
    void UnRegisterEvent();
    Engine::Task<> PurchaseAsync();

    Engine::Ref<UI_RefundWarningPopupView> _view;
    Engine::Ref<IRefundRestoreService> _refundService;
    Engine::Ref<IIAPService> _iapService;
    Engine::Ref<TimeEventChannel> _timeEventChannel;
    bool _isPurchasing = false;
    bool _isBlocked = false;
};

} // namespace Morvane::Template

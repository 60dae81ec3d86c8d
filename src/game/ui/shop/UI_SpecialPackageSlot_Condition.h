#pragma once

#include "engine/base/Task.h"
#include "game/ui/shop/UI_SpecialPackageSlotBase.h"

namespace Engine::UI {
class Button;
}

namespace Morvane::Template {

class ToastEventChannel;
class UI_TimerDisplay;
class UserDataManager;

/// A package slot that can be bought where it stands: the base slot with the count left, the end of its sale and
/// its purchase button.
class UI_SpecialPackageSlot_Condition final : public UI_SpecialPackageSlotBase {
public:
    FIELDS(UI_SpecialPackageSlot_Condition, _saleEndTimer, _purchaseCountText, _purchaseButton)

    void Setup(int productIdx) override;
    void HandlePurchase();
    void UpdatePurchaseCount();
    void UpdateSaleEndTimer();

protected:
    void OnInitialize() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Task<> PurchaseAsync();
    void HandlePackageChanged(const int& productIdx);

    Engine::Ref<UI_TimerDisplay> _saleEndTimer;
    Engine::Ref<LocalizedText> _purchaseCountText;
    Engine::Ref<Engine::UI::Button> _purchaseButton;
    Engine::Ref<UserDataManager> _userDataManager;
    Engine::Ref<ToastEventChannel> _toastEventChannel;
    bool _isPurchasing = false;
};

} // namespace Morvane::Template

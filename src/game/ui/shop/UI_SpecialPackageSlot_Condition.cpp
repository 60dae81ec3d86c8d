#include "game/ui/shop/UI_SpecialPackageSlot_Condition.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/ui/Selectable.h"
#include "game/core/ScopedFlag.h"
#include "game/core/channels/ToastEventChannel.h"
#include "game/core/events/EventHub.h"
#include "game/core/localize/LocalizedText.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/player/UserDataManager.h"
#include "game/player/shop/UserPackageModel.h"
#include "game/store/IPurchaseService.h"
#include "game/tables/shop/SpecData_ProductIAP.h"
#include "game/ui/toolkit/widget/UI_ItemSlotController.h"
#include "game/ui/toolkit/widget/UI_TimerDisplay.h"

namespace Morvane::Template {

REGISTER_COMPONENT(UI_SpecialPackageSlot_Condition);

namespace {
constexpr const char* SoldOutToastKey = "toast_purchase_limit_exceeded";
}

void UI_SpecialPackageSlot_Condition::OnInitialize()
{
    _userDataManager = GlobalServiceLocator::Instance().Get<UserDataManager>();
    _toastEventChannel = EventHub::Instance()->GetEvent<ToastEventChannel>();
}

void UI_SpecialPackageSlot_Condition::Setup(int productIdx)
{
    UI_SpecialPackageSlotBase::Setup(productIdx);
    if (!_productData)
        return;
    UpdateSaleEndTimer();
    UpdatePurchaseCount();
}

void UI_SpecialPackageSlot_Condition::OnEnable()
{
    Initialize();
    if (_purchaseButton)
        _purchaseButton->Clicked().Subscribe(this, &UI_SpecialPackageSlot_Condition::HandlePurchase);
    if (_userDataManager) {
        const Engine::Ref<UserPackageModel> packages = _userDataManager->UserPackageModel();
        packages->OnPackageActivated.Subscribe(this, &UI_SpecialPackageSlot_Condition::HandlePackageChanged);
        packages->OnPackageExposureChanged.Subscribe(this, &UI_SpecialPackageSlot_Condition::HandlePackageChanged);
    }
    if (_productData) {
        UpdatePrice();
        UpdatePurchaseCount();
        UpdateSaleEndTimer();
    }
}

void UI_SpecialPackageSlot_Condition::OnDisable()
{
    if (_purchaseButton)
        _purchaseButton->Clicked().Unsubscribe(this, &UI_SpecialPackageSlot_Condition::HandlePurchase);
    if (_userDataManager) {
        const Engine::Ref<UserPackageModel> packages = _userDataManager->UserPackageModel();
        packages->OnPackageActivated.Unsubscribe(this, &UI_SpecialPackageSlot_Condition::HandlePackageChanged);
        packages->OnPackageExposureChanged.Unsubscribe(this, &UI_SpecialPackageSlot_Condition::HandlePackageChanged);
    }
}

void UI_SpecialPackageSlot_Condition::HandlePackageChanged(const int& productIdx)
{
    if (_productData && productIdx == _productData->ProductIdx) {
        UpdatePurchaseCount();
        UpdateSaleEndTimer();
    }
}

void UI_SpecialPackageSlot_Condition::UpdateSaleEndTimer()
{
    if (!_saleEndTimer || !_productData || !_purchaseService)
        return;
    const std::optional<Engine::DateTime> end = _purchaseService->TryGetSaleEndTime(_productData->ProductIdx);
    _saleEndTimer->GetNode().SetActive(end.has_value());
    if (end)
        _saleEndTimer->SetTimer(*end);
}

void UI_SpecialPackageSlot_Condition::UpdatePurchaseCount()
{
    if (!_purchaseCountText || !_productData || !_purchaseService || !_userDataManager)
        return;
    const bool shown = _purchaseService->GetPurchaseLimit(_productData->ProductIdx) > 1;
    _purchaseCountText->GetNode().SetActive(shown);
    if (shown)
        _purchaseCountText->SetParameter(
            std::to_string(_userDataManager->UserPackageModel()->GetActiveCount(_productData->ProductIdx)));
}

void UI_SpecialPackageSlot_Condition::HandlePurchase()
{
    if (!_productData || !_purchaseService)
        return;
    if (!_purchaseService->CanPurchase(_productData->ProductIdx)) {
        if (_toastEventChannel)
            _toastEventChannel->RequestToastOpen(EToastType::Toast_Negative, SoldOutToastKey, {});
        return;
    }
    PurchaseAsync().Forget();
}

Engine::Task<> UI_SpecialPackageSlot_Condition::PurchaseAsync()
{
    if (_isPurchasing)
        co_return;
    const ScopedFlag purchasing(_isPurchasing);
    if (_purchaseButton)
        _purchaseButton->SetInteractable(false);
    co_await _purchaseService->PurchaseByIdxAsync(_productData->ProductIdx);
    if (!IsDestroyed() && _purchaseButton)
        _purchaseButton->SetInteractable(true);
}

} // namespace Morvane::Template

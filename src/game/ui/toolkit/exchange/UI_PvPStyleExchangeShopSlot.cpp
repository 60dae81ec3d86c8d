#include "game/ui/toolkit/exchange/UI_PvPStyleExchangeShopSlot.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "game/core/channels/PopupEventChannel.h"
#include "game/core/channels/ToastEventChannel.h"
#include "game/player/UserDataManager.h"
#include "game/player/models/UserCurrencyModel.h"
#include "game/services/IRewardService.h"
#include "game/services/exchange/IExchangeShopContext.h"
#include "game/ui/lobby/pvp/UI_PvPShopSlotView.h"
#include "game/ui/toolkit/currency/PurchaseButton.h"
#include "game/ui/toolkit/exchange/ExchangeShopProductRules.h"
#include "game/ui/toolkit/randombox/RandomBoxHandler.h"

namespace Morvane::Template {

REGISTER_COMPONENT(UI_PvPStyleExchangeShopSlot);

namespace Rules = ExchangeShopProductRules;

void UI_PvPStyleExchangeShopSlot::Initialize()
{
    if (_initialized)
        return;
    _initialized = true;
    _services = ExchangeShopServices::Find();
}

void UI_PvPStyleExchangeShopSlot::OnEnable()
{
    Initialize();
    if (_purchaseButton)
        _purchaseButton->OnPurchaseable.Subscribe(this, &UI_PvPStyleExchangeShopSlot::HandlePurchaseable);
    if (_boxHandler) {
        _boxHandler->OnPopupOpened.Subscribe(this, &UI_PvPStyleExchangeShopSlot::HandleBoxPopupOpened);
        _boxHandler->OnCandidateChanged.Subscribe(this, &UI_PvPStyleExchangeShopSlot::RefreshState);
    }
}

void UI_PvPStyleExchangeShopSlot::OnDisable()
{
    if (_purchaseButton)
        _purchaseButton->OnPurchaseable.Unsubscribe(this, &UI_PvPStyleExchangeShopSlot::HandlePurchaseable);
    if (_boxHandler) {
        _boxHandler->OnPopupOpened.Unsubscribe(this, &UI_PvPStyleExchangeShopSlot::HandleBoxPopupOpened);
        _boxHandler->OnCandidateChanged.Unsubscribe(this, &UI_PvPStyleExchangeShopSlot::RefreshState);
    }
}

void UI_PvPStyleExchangeShopSlot::Setup(
    const IExchangeShopData* productData, Engine::Ref<IExchangeShopContext> context, Callback<void()> onPurchased)
{
    Initialize();
    _productData = productData;
    _context = std::move(context);
    _onPurchased = std::move(onPurchased);
    if (!_productData)
        return;
    const int displayItem = Rules::DisplayItem(*_productData);
    if (_boxHandler)
        _boxHandler->Setup(displayItem);
    const bool isBox = _boxHandler && _boxHandler->IsRandomBox();
    if (_view) {
        _view->SetComingSoon(false);
        const int64_t amount = isBox || _productData->RewardAmount.empty() ? 0 : _productData->RewardAmount[0];
        _view->SetItem(_services.Rewards ? _services.Rewards->GetRewardIconKey(displayItem) : std::string(), amount);
        if (_services.Rewards) {
            _view->ApplyRewardType(_services.Rewards->GetRewardProfileType(displayItem), displayItem);
            _view->UpdateItemNameText(_services.Rewards->GetRewardNameKey(displayItem));
        }
        _view->ApplyBoxContents(displayItem);
    }
    if (_purchaseButton)
        _purchaseButton->SetCost(_productData->CostCurrencyIdx, _productData->CostAmount);
    RefreshState();
}

bool UI_PvPStyleExchangeShopSlot::IsSoldOut() const
{
    return _productData && _context
        && Rules::IsSoldOut(*_context, *_productData, _services.Rewards, _services.UserData);
}

void UI_PvPStyleExchangeShopSlot::RefreshState()
{
    if (!_productData || !_context || !_view)
        return;
    _view->UpdatePurchaseLimitText(Rules::RemainingPurchases(*_context, *_productData), _productData->PurchaseLimit);
    _view->SetSoldOut(IsSoldOut());
    _view->SetRedDot(false);
}

void UI_PvPStyleExchangeShopSlot::HandlePurchaseable(const bool& enough)
{
    if (!_productData || !_context)
        return;
    if (!enough) {
        ShowToast("toast_not_enough_currency");
        return;
    }
    if (IsSoldOut()) {
        ShowToast("toast_purchase_limit_exceeded");
        return;
    }
    if (_services.Popups)
        _services.Popups->RequestPopupOpen(
            EPopupType::Popup_ConfirmPurchase, { this, &UI_PvPStyleExchangeShopSlot::HandleConfirmOpened });
}

void UI_PvPStyleExchangeShopSlot::HandleConfirmOpened(Engine::Ref<PopupBase> popup)
{
    Rules::ShowConfirm(popup, this, _productData, _context,
        [this](const IExchangeShopData* product, const Engine::Ref<IExchangeShopContext>& context) {
            ExecutePurchase(product, context);
        });
}

void UI_PvPStyleExchangeShopSlot::ExecutePurchase(
    const IExchangeShopData* productData, const Engine::Ref<IExchangeShopContext>& context)
{
    if (productData != _productData || context != _context || !_productData || !_context)
        return;
    // Sold out or the balance fallen while the confirmation was open: test both again, or the grant would be free.
    if (const char* refusal = Rules::PurchaseRefusal(*_context, *_productData, _services.Rewards, _services.UserData)) {
        ShowToast(refusal);
        return;
    }
    const std::string label = Rules::PurchaseLabel(*_context, *_productData);
    if (_services.Rewards)
        Rules::GrantRewards(*_services.Rewards, *_productData, label);
    if (_purchaseButton)
        _purchaseButton->Purchase(label, __FILE__);
    _context->RecordPurchase(_productData->Idx);
    RefreshState();
    _onPurchased();
}

void UI_PvPStyleExchangeShopSlot::HandleBoxPopupOpened(const Engine::Ref<PopupBase>& popup)
{
    Rules::HandToBoxPopup(popup, _productData, _context, _onPurchased);
}

void UI_PvPStyleExchangeShopSlot::ShowToast(const char* key) const
{
    Rules::ShowNegativeToast(_services.Toasts, key);
}

} // namespace Morvane::Template

/*
 * Shows a product through a PvP shop slot view and sells it through a price button. `Setup` fills
 * the view and the price once, while `RefreshState` redraws the limit and the sold-out state and
 * also answers the box handler's candidate changes. The button reports whether the balance is
 * enough to `HandlePurchaseable`, which adds the limit check and asks for confirmation. `Pay` then
 * grants, spends and records, in that order.
 */
#include "game/ui/toolkit/exchange/UI_PvPStyleExchangeShopSlot.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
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

void UI_PvPStyleExchangeShopSlot::OnEnable()
{
    Initialize();
    if (_purchaseButton)
        _purchaseButton->OnPurchaseable.Subscribe(this, &UI_PvPStyleExchangeShopSlot::HandlePurchaseable);
    if (_boxHandler) {
        _boxHandler->OnPopupOpened.Subscribe(this, &UI_PvPStyleExchangeShopSlot::HandleBoxPopupOpened);
        // A changed candidate redraws the purchase state alone; icon, name and price stay as
        // `Setup` left them.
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
    if (!Bind(productData, std::move(context), std::move(onPurchased)))
        return;
    const int displayItem = Rules::DisplayItem(*_productData);
    if (_boxHandler)
        _boxHandler->Setup(displayItem);
    // Has to follow `_boxHandler->Setup`, which tells the handler the item this question is about.
    const bool isBox = _boxHandler && _boxHandler->IsRandomBox();
    if (_view) {
        _view->SetComingSoon(false);
        // The condition covers both cases before the `?`: a box or an empty amount list gives 0.
        // Otherwise the first amount is shown, so `{10, 2}` gives 10.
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

void UI_PvPStyleExchangeShopSlot::RefreshState()
{
    // The handlers are subscribed in `OnEnable`, so an event can arrive before `Setup` has bound a
    // product.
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
    // The balance comes first: a product that is both too expensive and sold out shows the
    // currency toast.
    if (!enough) {
        ShowToast("toast_not_enough_currency");
        return;
    }
    // The button's `enough` speaks for the currency alone, so the purchase limit needs its own
    // check before the confirmation opens.
    if (IsSoldOut()) {
        ShowToast("toast_purchase_limit_exceeded");
        return;
    }
    RequestConfirm();
}

void UI_PvPStyleExchangeShopSlot::Pay(const std::string& label)
{
    // The label is the same for the grant and the payment, so both can be matched to one purchase.
    if (_services.Rewards)
        Rules::GrantRewards(*_services.Rewards, *_productData, label);
    if (_purchaseButton)
        _purchaseButton->Purchase(label, __FILE__);
    // Nothing in this method redraws the slot; the limit text takes in the new count at the next
    // `RefreshState`.
    _context->RecordPurchase(_productData->Idx);
}

} // namespace Morvane::Template

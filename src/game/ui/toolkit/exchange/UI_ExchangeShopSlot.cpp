/*
 * Shows one product through whichever widgets are wired and starts its purchase. `Setup` binds the
 * product, fills the fixed parts and ends in `Refresh`, which updates just the parts a purchase
 * changes: the count and the lock. A click is checked in `HandlePurchaseClicked` and passed to
 * `RequestConfirm`; `Pay` holds the spending, counting and granting. `_productData` and `_context`
 * are shared by all these steps, so nothing works before a successful `Bind`.
 */
#include "game/ui/toolkit/exchange/UI_ExchangeShopSlot.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "game/core/localize/LocalizedText.h"
#include "game/player/UserDataManager.h"
#include "game/player/models/UserCurrencyModel.h"
#include "game/services/IRewardService.h"
#include "game/services/exchange/IExchangeShopContext.h"
#include "game/ui/toolkit/button/CustomButton.h"
#include "game/ui/toolkit/currency/UI_CurrencyText.h"
#include "game/ui/toolkit/exchange/ExchangeShopProductRules.h"
#include "game/ui/toolkit/randombox/RandomBoxHandler.h"
#include "game/ui/toolkit/randombox/UI_RandomBoxContentsView.h"
#include "game/ui/toolkit/widget/UI_ItemSlotController.h"

#include <fmt/format.h>

namespace Morvane::Template {

REGISTER_COMPONENT(UI_ExchangeShopSlot);

namespace Rules = ExchangeShopProductRules;

void UI_ExchangeShopSlot::OnEnable()
{
    Initialize();
    if (_purchaseButton)
        _purchaseButton->OnClick.Subscribe(this, &UI_ExchangeShopSlot::HandlePurchaseClicked);
    if (_boxHandler)
        _boxHandler->OnPopupOpened.Subscribe(this, &UI_ExchangeShopSlot::HandleBoxPopupOpened);
}

void UI_ExchangeShopSlot::OnDisable()
{
    // Mirrors `OnEnable`, so a slot that is disabled and enabled again still handles each click
    // once.
    if (_purchaseButton)
        _purchaseButton->OnClick.Unsubscribe(this, &UI_ExchangeShopSlot::HandlePurchaseClicked);
    if (_boxHandler)
        _boxHandler->OnPopupOpened.Unsubscribe(this, &UI_ExchangeShopSlot::HandleBoxPopupOpened);
}

void UI_ExchangeShopSlot::Setup(
    const IExchangeShopData* productData, Engine::Ref<IExchangeShopContext> context, Callback<void()> onPurchased)
{
    // The rest reads `_productData` without a check, so it may run only after `Bind` has accepted
    // the product.
    if (!Bind(productData, std::move(context), std::move(onPurchased)))
        return;
    const int displayItem = Rules::DisplayItem(*_productData);
    if (_boxHandler)
        _boxHandler->Setup(displayItem);
    if (_contentsView)
        _contentsView->Apply(displayItem);
    // Asked after `_boxHandler->Setup`, because the answer depends on the item the handler was
    // just given.
    FillRewardSlots(_boxHandler && _boxHandler->IsRandomBox());
    if (_costText) {
        _costText->SetCurrencyIndex(_productData->CostCurrencyIdx);
        _costText->SetOnlyCost(true);
        _costText->SetFormattedValue(_productData->CostAmount);
    }
    if (_nameText && _services.Rewards)
        _nameText->SetKey(_services.Rewards->GetRewardNameKey(displayItem));
    Refresh();
}

void UI_ExchangeShopSlot::FillRewardSlots(bool isRandomBox)
{
    const size_t pairs = Rules::RewardPairs(*_productData);
    for (size_t i = 0; i < _itemSlotList.size(); ++i) {
        const Engine::Ref<UI_ItemSlotController>& slot = _itemSlotList[i];
        if (!slot)
            continue;
        // Slots without a pair are switched off, and a later `Setup` can switch them on again.
        // With 3 pairs and 5 slots, slots 0 to 2 are filled and 3 and 4 hidden; pairs beyond the
        // last slot are not shown.
        slot->GetNode().SetActive(i < pairs);
        if (i >= pairs)
            continue;
        slot->Setup(_productData->RewardIndex[i]);
        slot->SetAmount(isRandomBox ? 0 : _productData->RewardAmount[i]);
    }
}

void UI_ExchangeShopSlot::Refresh()
{
    if (!_productData || !_context)
        return;
    if (_countText) {
        // A limit below 1 means there is no count to show, so the label is hidden.
        const bool limited = _productData->PurchaseLimit >= 1;
        _countText->GetNode().SetActive(limited);
        if (limited) {
            // Clamped for display: with a limit of 5 and -2 remaining, the label reads `0/5`.
            const int left = std::max(0, Rules::RemainingPurchases(*_context, *_productData));
            _countText->SetText(fmt::format("{}/{}", left, _productData->PurchaseLimit));
        }
    }
    if (_lockObject)
        _lockObject->SetActive(IsSoldOut());
}

void UI_ExchangeShopSlot::HandlePurchaseClicked()
{
    // Random boxes stop here, since they are bought in their own popup and not through this
    // confirmation.
    if (!_productData || !_context || (_boxHandler && _boxHandler->IsRandomBox()))
        return;
    // The result is the toast key of the reason against buying, or null when the purchase may go
    // on.
    if (const char* refusal = Rules::PurchaseRefusal(*_context, *_productData, _services.Rewards, _services.UserData)) {
        ShowToast(refusal);
        return;
    }
    RequestConfirm();
}

void UI_ExchangeShopSlot::Pay(const std::string& label)
{
    // Spending is adding a negative amount: a cost of 300 goes in as -300. The same `label` marks
    // the currency change and the grant below.
    _services.UserData->UserCurrencyModel()->TryAddCurrencyAmount(
        _productData->CostCurrencyIdx, -_productData->CostAmount, label, __FILE__);
    _context->RecordPurchase(_productData->Idx);
    if (_services.Rewards)
        Rules::GrantRewards(*_services.Rewards, *_productData, label);
}

} // namespace Morvane::Template

/*
 * Binds one random-box product to the popup and carries its purchase through. `SetProduct` fills
 * the view and prices the button, whose `OnPurchaseable` event reaches `HandlePurchaseable`; that
 * draws the content and hands it to `PurchaseAsync`, which grants, pays and records before it
 * waits for the save. `Setup` clears the bound product, so `SetProduct` has to follow it.
 * `_isPurchasing` spans the whole purchase, the wait included.
 */
#include "game/ui/toolkit/exchange/UI_ExchangeShopBoxInfoPopupController.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "game/backend/account/GachaNetworkGate.h"
#include "game/core/RLog.h"
#include "game/core/ScopedFlag.h"
#include "game/core/channels/ToastEventChannel.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/player/UserDataManager.h"
#include "game/services/exchange/IExchangeShopContext.h"
#include "game/services/shop/IRandomBoxService.h"
#include "game/ui/lobby/pvp/UI_PvPShopBoxInfoPopupView.h"
#include "game/ui/toolkit/currency/PurchaseButton.h"
#include "game/ui/toolkit/exchange/ExchangeShopProductRules.h"

#include <fmt/format.h>

namespace Morvane::Template {

REGISTER_COMPONENT(UI_ExchangeShopBoxInfoPopupController);

namespace Rules = ExchangeShopProductRules;

void UI_ExchangeShopBoxInfoPopupController::Initialize()
{
    // `OnEnable`, `Setup` and `SetProduct` all call this, so whichever comes first finds the
    // services and the later calls do nothing.
    if (_initialized)
        return;
    _initialized = true;
    _services = ExchangeShopServices::Find();
    _randomBoxService = GlobalServiceLocator::Instance().Get<IRandomBoxService>();
    _unknownIconSprite = UNKNOWN_ICON_KEY;
}

void UI_ExchangeShopBoxInfoPopupController::OnEnable()
{
    Initialize();
    if (_purchaseButton)
        _purchaseButton->OnPurchaseable.Subscribe(this, &UI_ExchangeShopBoxInfoPopupController::HandlePurchaseable);
}

void UI_ExchangeShopBoxInfoPopupController::OnDisable()
{
    if (_purchaseButton)
        _purchaseButton->OnPurchaseable.Unsubscribe(this, &UI_ExchangeShopBoxInfoPopupController::HandlePurchaseable);
}

void UI_ExchangeShopBoxInfoPopupController::Setup()
{
    Initialize();
    // With the product gone, a press that arrives before the next `SetProduct` stops at the null
    // check in `HandlePurchaseable`.
    _productData = nullptr;
    _context = {};
    _onPurchased = {};
    ResetContentSlots();
    if (_view)
        _view->SetSoldOut(false);
}

void UI_ExchangeShopBoxInfoPopupController::ResetContentSlots()
{
    if (!_view)
        return;
    _view->ValidateWiring();
    for (int i = 0; i < _view->SlotCount(); ++i)
        _view->SetUnknownSlot(i, _unknownIconSprite, _unknownIconColor);
}

void UI_ExchangeShopBoxInfoPopupController::SetProduct(
    const IExchangeShopData* productData, Engine::Ref<IExchangeShopContext> context, Callback<void()> onPurchased)
{
    Initialize();
    _productData = productData;
    _context = std::move(context);
    _onPurchased = std::move(onPurchased);
    // A null product still replaces the old one. The view keeps its last contents, but nothing can
    // be bought.
    if (!_productData)
        return;
    const int boxItem = Rules::DisplayItem(*_productData);
    if (_view && _services.Rewards)
        _view->SetBoxProduct(
            boxItem, _services.Rewards->GetRewardNameKey(boxItem), _services.Rewards->GetRewardDescKey(boxItem));
    if (_purchaseButton)
        _purchaseButton->SetCost(_productData->CostCurrencyIdx, _productData->CostAmount);
    Refresh();
}

int UI_ExchangeShopBoxInfoPopupController::RemainingPurchases() const
{
    // A missing product or context counts as 0 left, which `Refresh` shows as sold out.
    return _productData && _context ? Rules::RemainingPurchases(*_context, *_productData) : 0;
}

void UI_ExchangeShopBoxInfoPopupController::Refresh()
{
    if (!_productData || !_view)
        return;
    RefreshContentSlots(Rules::DisplayItem(*_productData));
    _view->SetSoldOut(RemainingPurchases() < 1);
}

void UI_ExchangeShopBoxInfoPopupController::RefreshContentSlots(int boxItem)
{
    if (!_randomBoxService)
        return;
    _randomBoxService->GetValues(boxItem, _valueBuffer);
    const int contents = static_cast<int>(_valueBuffer.size());
    const int slots = _view->SlotCount();
    // Surplus contents are logged and not shown, but the draw does not look at the slots. With 12
    // contents and 10 slots, the first 10 appear and the last two stay drawable if the service
    // offers them.
    if (contents > slots)
        RLog::LogError(
            fmt::format("랜덤 상자 구성({})이 팝업 슬롯 수({})보다 많습니다 - itemIdx: {}", contents, slots, boxItem),
            LogTag);
    for (int i = 0; i < slots; ++i) {
        const bool active = i < contents;
        _view->SetSlotActive(i, active);
        if (!active)
            continue;
        // A value below 1 stands for no item to show: the slot stays active with the unknown icon,
        // and no chance is asked for.
        if (_valueBuffer[i] < 1)
            _view->SetUnknownSlot(i, _unknownIconSprite, _unknownIconColor);
        else
            _view->SetContentSlot(i, _valueBuffer[i], _randomBoxService->GetChanceRate(boxItem, _valueBuffer[i]));
    }
}

void UI_ExchangeShopBoxInfoPopupController::HandlePurchaseable(const bool& enough)
{
    // Too little currency ends here without a toast, and so does a press while an earlier purchase
    // is still waiting for its save.
    if (!_productData || !_context || !enough || _isPurchasing)
        return;
    if (RemainingPurchases() < 1) {
        ShowToast(SOLD_OUT_TOAST_KEY);
        return;
    }
    // A missing service and a draw without result both give an empty optional, so both end in the
    // same toast with nothing spent.
    const std::optional<int> drawn
        = _randomBoxService ? _randomBoxService->TryDraw(Rules::DisplayItem(*_productData)) : std::nullopt;
    if (!drawn) {
        ShowToast(ALL_MAX_TOAST_KEY);
        return;
    }
    PurchaseAsync(*drawn).Forget();
}

Engine::Task<> UI_ExchangeShopBoxInfoPopupController::PurchaseAsync(int reward)
{
    // The flag lives in the coroutine's frame, so it stays set across the `co_await` below and is
    // released on every way out.
    const ScopedFlag purchasing(_isPurchasing);
    const std::string label = Rules::PurchaseLabel(*_context, *_productData);
    // Just the first amount counts, since one content is drawn: `{3, 5}` grants 3 of it, and an
    // empty list grants 1.
    const int64_t amount = _productData->RewardAmount.empty() ? 1 : _productData->RewardAmount.front();
    RewardList granted;
    if (_services.Rewards) {
        // The reward service's list is shared, so leftovers are cleared first and `SaveRewardData`
        // sees this reward alone.
        _services.Rewards->Clear();
        _services.Rewards->AddReward(reward, amount);
        _services.Rewards->SaveRewardData(label, __FILE__);
        // What was granted, after the reward service's conversions.
        granted = _services.Rewards->GetRewardList();
        _services.Rewards->Clear();
    }
    if (_purchaseButton)
        _purchaseButton->Purchase(label, __FILE__);
    // Recorded before `Refresh`, so that the sold-out state already includes this purchase.
    _context->RecordPurchase(_productData->Idx);
    Refresh();
    _onPurchased();
    // The popup may be given another product while this waits. The code below therefore uses
    // `granted` and the services, and no longer reads `_productData` or `_context`.
    const bool committed = co_await GachaNetworkGate::WaitOnlineAndCommitAsync(_services.UserData, DestroyToken());
    // Saved or not, the rewards are credited; only what came out waits for the save.
    if (!committed || granted.empty() || !_services.Rewards)
        co_return;
    // The list is filled again just for the toast and cleared afterwards, so the next user of the
    // service does not find these rewards in it.
    _services.Rewards->Clear();
    for (const auto& [index, count] : granted)
        _services.Rewards->AddReward(index, count);
    _services.Rewards->ShowRewardToast(true);
    _services.Rewards->Clear();
}

void UI_ExchangeShopBoxInfoPopupController::ShowToast(const char* key) const
{
    Rules::ShowNegativeToast(_services.Toasts, key);
}

} // namespace Morvane::Template

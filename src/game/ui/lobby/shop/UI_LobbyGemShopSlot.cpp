/*
 * Presents one store product in the gem shop and runs its purchase. Setup follows the shop row to
 * its product row and hands reward, name and price to the view. While the slot is enabled it
 * listens to its button and to the purchase counts, so the first-purchase bonus disappears once
 * the product has been bought. A purchase runs as a coroutine that can outlive the slot, so it
 * checks for destruction after its wait.
 */
#include "game/ui/lobby/shop/UI_LobbyGemShopSlot.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/ui/Selectable.h"
#include "game/core/ScopedFlag.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/player/UserDataManager.h"
#include "game/player/shop/UserIapPurchaseModel.h"
#include "game/services/IRewardService.h"
#include "game/store/IPurchaseService.h"
#include "game/tables/ISpecDataService.h"
#include "game/tables/shop/SpecData_ProductIAP.h"
#include "game/tables/shop/SpecData_ShopDailyDeal.h"
#include "game/ui/lobby/shop/UI_LobbyGemShopSlotView.h"

namespace Morvane::Template {

REGISTER_COMPONENT(UI_LobbyGemShopSlot);

void UI_LobbyGemShopSlot::OnCreate()
{
    Initialize();
}

// Runs from OnCreate, OnEnable and Setup, so the services are there whichever comes first. The
// flag is set before the lookups: a service missing on the first run is not asked for again, and
// the code that uses one checks it for null.
void UI_LobbyGemShopSlot::Initialize()
{
    if (_initialized)
        return;
    _initialized = true;
    GlobalServiceLocator& locator = GlobalServiceLocator::Instance();
    _purchaseService = locator.Get<IPurchaseService>();
    _rewardService = locator.Get<IRewardService>();
    _userDataManager = locator.Get<UserDataManager>();
    if (const Engine::Ref<ISpecDataService> specs = locator.Get<ISpecDataService>()) {
        _specShop = specs->GetSpecData<SpecData_ShopDailyDeal>();
        _specProduct = specs->GetSpecData<SpecData_ProductIAP>();
    }
}

void UI_LobbyGemShopSlot::OnEnable()
{
    Initialize();
    if (_purchaseButton)
        _purchaseButton->Clicked().Subscribe(this, &UI_LobbyGemShopSlot::HandlePurchaseClicked);
    if (_userDataManager)
        _userDataManager->UserIapPurchaseModel()->OnPurchaseCountChanged.Subscribe(
            this, &UI_LobbyGemShopSlot::HandlePurchaseCountChanged);
}

// Mirrors OnEnable, so a slot enabled again does not end up subscribed twice.
void UI_LobbyGemShopSlot::OnDisable()
{
    if (_purchaseButton)
        _purchaseButton->Clicked().Unsubscribe(this, &UI_LobbyGemShopSlot::HandlePurchaseClicked);
    if (_userDataManager)
        _userDataManager->UserIapPurchaseModel()->OnPurchaseCountChanged.Unsubscribe(
            this, &UI_LobbyGemShopSlot::HandlePurchaseCountChanged);
}

void UI_LobbyGemShopSlot::Setup(int shopIdx)
{
    Initialize();
    // Two lookups: the shop index finds the shop row, whose ItemIdx is the index of the product
    // row. A miss in either leaves the product row null, which hides the slot below.
    _shopData = _specShop ? _specShop->GetShopData(shopIdx) : SpecRow<ShopDailyDealData> {};
    _productData
        = _shopData && _specProduct ? _specProduct->GetByProductIdx(_shopData->ItemIdx) : SpecRow<ProductIAPData> {};
    // The content check makes sure a gem product grants something; a row that does not is not shown.
    if (!_productData || _productData->RewardIndex.empty() || _productData->RewardAmount.empty()) {
        GetNode().SetActive(false);
        return;
    }
    // Set only for a product that is shown; a refused Setup keeps the previous index.
    _productIdx = _productData->ProductIdx;
    if (_view) {
        // The card shows only the first reward of the product; further entries of the reward lists
        // do not appear here.
        const int rewardIndex = _productData->RewardIndex[0];
        _view->SetReward(rewardIndex, _productData->RewardAmount[0], _shopData->IconSpriteKey);
        if (_rewardService)
            _view->SetNameKey(_rewardService->GetRewardNameKey(rewardIndex));
        if (_purchaseService)
            _view->SetPrice(_purchaseService->GetLocalPrice(_productData->ProductId));
    }
    UpdateDoubleBonus();
}

void UI_LobbyGemShopSlot::UpdateDoubleBonus()
{
    if (!_view || !_productData || !_userDataManager)
        return;
    // The bonus equals the base amount. A product of 500 with the double flag and a count of 0
    // shows a bonus of 500; at a count of 1 it is hidden.
    const bool shown = _productData->FirstPurchaseDouble
        && _userDataManager->UserIapPurchaseModel()->GetPurchaseCount(_productIdx) == 0;
    // Setup stores the product row even when it refuses it for empty rewards, so the amount is
    // checked again before it is read.
    _view->SetDoubleBonus(shown, _productData->RewardAmount.empty() ? 0 : _productData->RewardAmount[0]);
}

void UI_LobbyGemShopSlot::HandlePurchaseCountChanged(const int& productIdx)
{
    // The event reports purchases of other products too; those leave this slot's bonus unchanged.
    if (productIdx == _productIdx)
        UpdateDoubleBonus();
}

void UI_LobbyGemShopSlot::HandlePurchaseClicked()
{
    PurchaseAsync().Forget();
}

Engine::Task<> UI_LobbyGemShopSlot::PurchaseAsync()
{
    // Stops a second request while one is still waiting for its result, even if it does not come
    // through the disabled button.
    if (_isPurchasing || !_purchaseService || !_productData)
        co_return;
    const ScopedFlag purchasing(_isPurchasing);
    if (_purchaseButton)
        _purchaseButton->SetInteractable(false);
    const EPurchaseResult result = co_await _purchaseService->PurchaseByIdxAsync(_productIdx);
    // The slot may have been destroyed during the wait, for example with its page, so the button
    // and the view are not touched before this check.
    if (IsDestroyed())
        co_return;
    // Enabled again for every result, so a failed or cancelled purchase can be retried.
    if (_purchaseButton)
        _purchaseButton->SetInteractable(true);
    if (result == EPurchaseResult::Success)
        UpdateDoubleBonus();
}

} // namespace Morvane::Template

/*
 * Decides how one shop product can be got: bought, claimed free, earned by an ad, or not at all.
 * Setup binds the slot to a table row; the state is then worked out afresh from that row, the
 * player's purchase count and relic level, and Redraw passes it to the view and the two buttons.
 * Clicks may go through a confirmation popup or an ad, which answer later, so the rules are
 * checked both on the click and again before the purchase service is called. Purchase and relic
 * events keep the slot current while it is enabled.
 */
#include "game/ui/lobby/shop/UI_LobbyDailyShopSlot.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/ui/Selectable.h"
#include "game/core/RLog.h"
#include "game/core/channels/PopupEventChannel.h"
#include "game/core/channels/ToastEventChannel.h"
#include "game/core/events/EventHub.h"
#include "game/core/patterns/GlobalServiceLocator.h"
#include "game/player/UserDataManager.h"
#include "game/player/shop/UserShopPurchaseModel.h"
#include "game/player/spell/UserRelicModel.h"
#include "game/services/IRewardService.h"
#include "game/services/ads/AppLovinManager.h"
#include "game/services/shop/IShopPurchaseService.h"
#include "game/tables/ISpecDataService.h"
#include "game/tables/shop/SpecData_ShopDailyDeal.h"
#include "game/tables/stat/SpecData_RelicLevel.h"
#include "game/ui/lobby/shop/UI_LobbyDailyShopSlotView.h"
#include "game/ui/toolkit/currency/PurchaseButton.h"
#include "game/ui/toolkit/popup/UI_ConfirmPurchasePopupController.h"

#include <fmt/format.h>

namespace Morvane::Template {

REGISTER_COMPONENT(UI_LobbyDailyShopSlot);

namespace {

constexpr int DailyFrame = 0;
constexpr int SectionFrame = 1;

constexpr bool HasLimit(int dailyLimit)
{
    // A limit of -1 means the product has none; 0 is a real limit that is reached at once.
    return dailyLimit != -1;
}

} // namespace

void UI_LobbyDailyShopSlot::OnCreate()
{
    Initialize();
}

// Called from OnCreate, OnEnable and Setup, since Setup may come before the component's own
// callbacks; whichever runs first does the lookups.
void UI_LobbyDailyShopSlot::Initialize()
{
    if (_initialized)
        return;
    _initialized = true;
    GlobalServiceLocator& locator = GlobalServiceLocator::Instance();
    _userDataManager = locator.Get<UserDataManager>();
    _toastEventChannel = EventHub::Instance()->GetEvent<ToastEventChannel>();
    _popupEventChannel = EventHub::Instance()->GetEvent<PopupEventChannel>();
    if (const Engine::Ref<ISpecDataService> specs = locator.Get<ISpecDataService>())
        _specShop = specs->GetSpecData<SpecData_ShopDailyDeal>();
}

void UI_LobbyDailyShopSlot::OnEnable()
{
    Initialize();
    if (_userDataManager) {
        _userDataManager->UserShopPurchaseModel()->OnShopPurchaseChanged.Subscribe(
            this, &UI_LobbyDailyShopSlot::HandleShopPurchaseChanged);
        _userDataManager->UserRelicModel()->OnRelicLevelChanged.Subscribe(
            this, &UI_LobbyDailyShopSlot::HandleRelicLevelChanged);
    }
    if (_purchaseButton)
        _purchaseButton->OnPurchaseable.Subscribe(this, &UI_LobbyDailyShopSlot::HandlePurchaseable);
    if (_adsButton)
        _adsButton->Clicked().Subscribe(this, &UI_LobbyDailyShopSlot::HandleAdsClicked);
    // Events are not received while the slot is disabled, so a slot that already has a product
    // catches up here.
    if (_shopData)
        Redraw();
}

void UI_LobbyDailyShopSlot::OnDisable()
{
    if (_userDataManager) {
        _userDataManager->UserShopPurchaseModel()->OnShopPurchaseChanged.Unsubscribe(
            this, &UI_LobbyDailyShopSlot::HandleShopPurchaseChanged);
        _userDataManager->UserRelicModel()->OnRelicLevelChanged.Unsubscribe(
            this, &UI_LobbyDailyShopSlot::HandleRelicLevelChanged);
    }
    if (_purchaseButton)
        _purchaseButton->OnPurchaseable.Unsubscribe(this, &UI_LobbyDailyShopSlot::HandlePurchaseable);
    if (_adsButton)
        _adsButton->Clicked().Unsubscribe(this, &UI_LobbyDailyShopSlot::HandleAdsClicked);
}

void UI_LobbyDailyShopSlot::Setup(int productIndex)
{
    Initialize();
    _productIndex = productIndex;
    _shopData = _specShop ? _specShop->GetShopData(productIndex) : SpecRow<ShopDailyDealData> {};
    // A product that is not in the table hides the whole slot.
    if (!_shopData) {
        GetNode().SetActive(false);
        return;
    }
    // Stays -1 for other shop types, which the view takes as "leave the frame alone".
    int frame = -1;
    switch (_shopData->CategoryType) {
    case EShopType::DailyShop:
        frame = DailyFrame;
        break;
    case EShopType::GoldShop:
    case EShopType::HeroStoneShop:
    case EShopType::AbilityShop:
    case EShopType::AbilityUpgradeShop:
        frame = SectionFrame;
        break;
    default:
        break;
    }
    if (_view) {
        _view->SetItem(_shopData->ItemIdx, _shopData->ItemValue, _shopData->IconSpriteKey, frame);
        if (const Engine::Ref<IRewardService> rewards = GlobalServiceLocator::Instance().Get<IRewardService>())
            _view->SetNameKey(rewards->GetRewardNameKey(_shopData->ItemIdx));
    }
    Redraw();
}

int UI_LobbyDailyShopSlot::PurchaseCount() const
{
    return _userDataManager ? _userDataManager->UserShopPurchaseModel()->GetPurchaseCount(_productIndex) : 0;
}

// Ad products of the gold shop give their first claim without an ad.
bool UI_LobbyDailyShopSlot::HasFreeFirstReward() const
{
    return _shopData && _shopData->AdsReward && _shopData->CategoryType == EShopType::GoldShop;
}

bool UI_LobbyDailyShopSlot::IsFreeFirstRewardAvailable() const
{
    return HasFreeFirstReward() && PurchaseCount() == 0;
}

// An ad product that also names a required item is earned by ads up to its daily limit and can be
// bought after that.
bool UI_LobbyDailyShopSlot::IsAdsThenPurchase() const
{
    return _shopData && _shopData->AdsReward && _shopData->RequiredItem != 0;
}

bool UI_LobbyDailyShopSlot::IsDailyLimitReached() const
{
    if (!_shopData || !HasLimit(_shopData->DailyLimit))
        return false;
    // The free claim is counted as a purchase too, so it gets one extra place. With a limit of 2,
    // count 0 is the free claim, counts 1 and 2 are still open for ads, and the limit is reached
    // at 3.
    const int limit = HasFreeFirstReward() ? _shopData->DailyLimit + 1 : _shopData->DailyLimit;
    return PurchaseCount() >= limit;
}

// Reaching the limit has two outcomes: a plain product is sold out, while an ad-then-purchase
// product turns into a paid one (IsConvertedToPurchase) and is never sold out by count.
bool UI_LobbyDailyShopSlot::IsSoldOut() const
{
    return !IsAdsThenPurchase() && IsDailyLimitReached();
}

bool UI_LobbyDailyShopSlot::IsConvertedToPurchase() const
{
    return IsAdsThenPurchase() && IsDailyLimitReached();
}

// Static, because the shop panel also uses it to filter rows before any slot shows them. If a
// service or table is missing the answer is false, so the product stays on offer.
bool UI_LobbyDailyShopSlot::IsMaxLevelRelicProduct(const ShopDailyDealData& row)
{
    GlobalServiceLocator& locator = GlobalServiceLocator::Instance();
    const Engine::Ref<IRewardService> rewards = locator.Get<IRewardService>();
    if (!rewards || rewards->GetRewardType(row.ItemIdx) != ERewardType::Relic)
        return false;
    const Engine::Ref<UserDataManager> data = locator.Get<UserDataManager>();
    const Engine::Ref<ISpecDataService> specs = locator.Get<ISpecDataService>();
    const auto levels = specs ? specs->GetSpecData<SpecData_RelicLevel>() : nullptr;
    return data && levels && levels->IsMaxLevel(data->UserRelicModel()->PeekLevel(row.ItemIdx));
}

void UI_LobbyDailyShopSlot::HandleRelicLevelChanged(const int& relicIdx)
{
    if (_shopData && relicIdx == _shopData->ItemIdx)
        UpdateSoldOut();
}

void UI_LobbyDailyShopSlot::Redraw()
{
    UpdateSoldOut();
    UpdatePurchaseCount();
    UpdateButtonMode();
}

void UI_LobbyDailyShopSlot::UpdateSoldOut()
{
    if (!_view || !_shopData)
        return;
    const bool isMax = IsMaxLevelRelicProduct(*_shopData);
    // A relic at its highest level is shown as sold out even with purchases left; the separate
    // flag lets the view word it differently.
    _view->SetSoldOut(_shopData->AdsReward, isMax || IsSoldOut(), isMax);
}

void UI_LobbyDailyShopSlot::UpdatePurchaseCount()
{
    if (!_view || !_shopData)
        return;
    if (IsFreeFirstRewardAvailable() || IsConvertedToPurchase()) {
        // A limit of 0 makes the view hide the counter, as neither the free claim nor the paid
        // stage uses up the ad limit shown there.
        _view->SetPurchaseLimit(0, 0);
        return;
    }
    // Takes the free claim out of the count: with a limit of 2, a count of 1 still shows 2 left
    // and a count of 2 shows 1. A product without a limit passes -1, which the view hides as well.
    const int count = HasFreeFirstReward() ? std::max(PurchaseCount() - 1, 0) : PurchaseCount();
    _view->SetPurchaseLimit(_shopData->DailyLimit - count, _shopData->DailyLimit);
}

void UI_LobbyDailyShopSlot::UpdateButtonMode()
{
    if (!_shopData)
        return;
    // An ad product shows the ad button only between its free claim and its paid stage; otherwise
    // the purchase button takes its place, so just one of them is active.
    const bool showAds = _shopData->AdsReward && !(IsConvertedToPurchase() || IsFreeFirstRewardAvailable());
    if (_adsButton)
        _adsButton->GetNode().SetActive(showAds);
    if (_purchaseButton)
        _purchaseButton->GetNode().SetActive(!showAds);
    bool free = false;
    if (!showAds && _purchaseButton) {
        if (!_shopData->AdsReward || IsConvertedToPurchase()) {
            if (_shopData->RequiredItem != 0)
                _purchaseButton->SetCost(_shopData->RequiredItem, _shopData->RequiredAmount);
            else
                _purchaseButton->SetFree();
            free = _shopData->RequiredAmount == 0;
        } else if (IsFreeFirstRewardAvailable()) {
            _purchaseButton->SetFree();
            free = true;
        }
    }
    if (_view)
        _view->SetFreeLabel(!showAds && free);
}

void UI_LobbyDailyShopSlot::ShowToast(const char* key) const
{
    if (_toastEventChannel)
        _toastEventChannel->RequestToastOpen(EToastType::Toast_Negative, key, {});
}

void UI_LobbyDailyShopSlot::HandlePurchaseable(const bool& affordable)
{
    if (!affordable || !_shopData)
        return;
    if (IsSoldOut()) {
        ShowToast("toast_outgame_shop_daily_soldout");
        return;
    }
    if (IsMaxLevelRelicProduct(*_shopData))
        return;
    // A free claim costs nothing to confirm, and without a popup channel there is no way to ask,
    // so both buy at once.
    if (!_useConfirmPopup || IsFreeFirstRewardAvailable() || !_popupEventChannel) {
        ExecutePurchase(_productIndex);
        return;
    }
    // The popup answers later, and by then Setup may have given this slot another product. If 5
    // was asked for and the slot now holds 7, ExecutePurchase drops the answer.
    _requestedProductIndex = _productIndex;
    _popupEventChannel->RequestPopupOpen(
        EPopupType::Popup_ConfirmPurchase, { this, &UI_LobbyDailyShopSlot::HandleConfirmOpened });
}

void UI_LobbyDailyShopSlot::HandleConfirmOpened(const Engine::Ref<PopupBase>& popup)
{
    const Engine::Ref<UI_ConfirmPurchasePopupController> confirm = popup
        ? popup->GetComponent<UI_ConfirmPurchasePopupController>()
        : Engine::Ref<UI_ConfirmPurchasePopupController> {};
    if (!confirm || !_shopData)
        return;
    confirm->Show({ _shopData->ItemIdx, _shopData->ItemValue, _shopData->RequiredItem, _shopData->RequiredAmount },
        { this, &UI_LobbyDailyShopSlot::HandleConfirmed });
}

void UI_LobbyDailyShopSlot::HandleConfirmed()
{
    ExecutePurchase(_requestedProductIndex);
}

void UI_LobbyDailyShopSlot::ExecutePurchase(int productIndex)
{
    if (productIndex != _productIndex || !_shopData)
        return;
    // Checked again because the limit may have been reached while the popup was open.
    if (IsSoldOut()) {
        ShowToast("toast_outgame_shop_daily_soldout");
        return;
    }
    if (!IsMaxLevelRelicProduct(*_shopData)) {
        const bool free = IsFreeFirstRewardAvailable();
        // An ad product in its ad stage can't be bought here. The slot gets this far if its state
        // changed after the button was drawn, so it redraws to bring the ad button back.
        if (_shopData->AdsReward && !free && !IsConvertedToPurchase()) {
            Redraw();
            return;
        }
        const Engine::Ref<IShopPurchaseService> shop = GlobalServiceLocator::Instance().Get<IShopPurchaseService>();
        const bool bought = shop
            && shop->TryPurchase(
                productIndex, free ? std::optional<std::string>(FreeSourceSuffix) : std::nullopt, free, __FILE__);
        if (!bought)
            ShowToast("toast_not_enough_currency");
    }
    UpdateSoldOut();
}

void UI_LobbyDailyShopSlot::HandleAdsClicked()
{
    if (!_shopData)
        return;
    // At the limit, an ad-then-purchase product redraws to swap in the purchase button, while
    // other products only show the sold-out toast.
    if (IsDailyLimitReached()) {
        if (IsAdsThenPurchase())
            Redraw();
        else
            ShowToast("toast_outgame_shop_daily_soldout");
        return;
    }
    if (IsMaxLevelRelicProduct(*_shopData))
        return;
    _requestedProductIndex = _productIndex;
    if (const Engine::Ref<AppLovinManager> ads = AppLovinManager::Instance())
        ads->ShowRewardedAd(fmt::format("DailyShopFree_{}", _productIndex),
            { this, &UI_LobbyDailyShopSlot::HandleAdCompleted }, { this, &UI_LobbyDailyShopSlot::HandleAdFailed });
}

void UI_LobbyDailyShopSlot::HandleAdCompleted()
{
    // The ad may finish after the slot was given another product; the reward is then dropped and
    // not granted for the wrong one.
    if (_requestedProductIndex != _productIndex || !_shopData)
        return;
    // The limit and relic level are read again, as both may have changed while the ad was playing.
    // The grant is passed to the purchase service as free, with the ad suffix as its source.
    if (!IsDailyLimitReached() && !IsMaxLevelRelicProduct(*_shopData)) {
        const Engine::Ref<IShopPurchaseService> shop = GlobalServiceLocator::Instance().Get<IShopPurchaseService>();
        if (!shop || !shop->TryPurchase(_productIndex, std::string(AdsSourceSuffix), true, __FILE__))
            RLog::LogError(
                fmt::format("[DailyShop] 광고 보상 지급 실패 - product:{}", _productIndex), "UI_LobbyDailyShopSlot");
    }
    Redraw();
}

} // namespace Morvane::Template

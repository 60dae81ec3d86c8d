#pragma once

#include "engine/base/Ref.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"
#include "game/tables/SpecRow.h"

#include <memory>

namespace Engine::UI {
class Button;
}

namespace Morvane::Template {

class PopupBase;
class PopupEventChannel;
class PurchaseButton;
class SpecData_ShopDailyDeal;
class ToastEventChannel;
class UI_LobbyDailyShopSlotView;
class UserDataManager;
struct ShopDailyDealData;

/// One product of the daily shop or a product section, with its rules: a price in an in-game currency, a daily
/// limit, products got by watching an ad (with one free claim a day in the gold shop), and relics at their highest
/// level that cannot be bought. Every grant goes through the shop purchase service.
class UI_LobbyDailyShopSlot final : public Engine::Component {
public:
    FIELDS(UI_LobbyDailyShopSlot, _view, _purchaseButton, _adsButton, _useConfirmPopup)

    static constexpr const char* FreeSourceSuffix = "free";
    static constexpr const char* AdsSourceSuffix = "ads";

    void Setup(int productIndex);
    int ProductIndex() const { return _productIndex; }

    bool HasFreeFirstReward() const;
    bool IsFreeFirstRewardAvailable() const;
    bool IsAdsThenPurchase() const;
    bool IsDailyLimitReached() const;
    bool IsSoldOut() const;
    bool IsConvertedToPurchase() const;
    static bool IsMaxLevelRelicProduct(const ShopDailyDealData& row);

    void HandlePurchaseable(const bool& affordable);
    void HandleAdsClicked();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Initialize();
    int PurchaseCount() const;
    void Redraw();
    void UpdateSoldOut();
    void UpdatePurchaseCount();
    void UpdateButtonMode();
    void ExecutePurchase(int productIndex);
    void HandleConfirmOpened(const Engine::Ref<PopupBase>& popup);
    void HandleConfirmed();
    void HandleAdCompleted();
    void HandleAdFailed() { }
    void HandleShopPurchaseChanged(const int& productIndex) { Redraw(); }
    void HandleRelicLevelChanged(const int& relicIdx);
    void ShowToast(const char* key) const;

    Engine::Ref<UI_LobbyDailyShopSlotView> _view;
    Engine::Ref<PurchaseButton> _purchaseButton;
    Engine::Ref<Engine::UI::Button> _adsButton;
    bool _useConfirmPopup = false;
    int _productIndex = 0;
    SpecRow<ShopDailyDealData> _shopData;
    /// The product a confirmation or an ad was asked for.
    int _requestedProductIndex = 0;
    bool _initialized = false;
    Engine::Ref<UserDataManager> _userDataManager;
    Engine::Ref<ToastEventChannel> _toastEventChannel;
    Engine::Ref<PopupEventChannel> _popupEventChannel;
    std::shared_ptr<SpecData_ShopDailyDeal> _specShop;
};

} // namespace Morvane::Template

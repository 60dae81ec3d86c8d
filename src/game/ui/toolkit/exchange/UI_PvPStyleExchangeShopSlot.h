#pragma once

#include "engine/base/Ref.h"
#include "engine/scene/Component.h"
#include "game/ui/toolkit/exchange/ExchangeShopProductRules.h"
#include "game/ui/toolkit/exchange/IExchangeShopSlot.h"

namespace Morvane::Template {

class IRewardService;
class PopupBase;
class PopupEventChannel;
class PurchaseButton;
class RandomBoxHandler;
class ToastEventChannel;
class UI_PvPShopSlotView;
class UserDataManager;

/// An exchange shop product in the look of the PvP shop's slots. The price button checks the balance; a confirmed
/// purchase checks the limit and the balance again, grants, then spends and counts. A random box is bought through
/// its information popup.
class UI_PvPStyleExchangeShopSlot final : public Engine::Component, public IExchangeShopSlot {
public:
    FIELDS(UI_PvPStyleExchangeShopSlot, _view, _purchaseButton, _boxHandler)

    void Setup(const IExchangeShopData* productData, Engine::Ref<IExchangeShopContext> context,
        Callback<void()> onPurchased) override;
    void Refresh() override { RefreshState(); }
    void RefreshState();
    bool IsSoldOut() const;

protected:
    void OnCreate() override { Initialize(); }
    void OnEnable() override;
    void OnDisable() override;

private:
    void Initialize();
    void HandlePurchaseable(const bool& enough);
    void HandleConfirmOpened(Engine::Ref<PopupBase> popup);
    void ExecutePurchase(const IExchangeShopData* productData, const Engine::Ref<IExchangeShopContext>& context);
    void HandleBoxPopupOpened(const Engine::Ref<PopupBase>& popup);
    void ShowToast(const char* key) const;

    Engine::Ref<UI_PvPShopSlotView> _view;
    Engine::Ref<PurchaseButton> _purchaseButton;
    Engine::Ref<RandomBoxHandler> _boxHandler;
    ExchangeShopServices _services;
    Engine::Ref<IExchangeShopContext> _context;
    const IExchangeShopData* _productData = nullptr;
    Callback<void()> _onPurchased;
    bool _initialized = false;
};

} // namespace Morvane::Template

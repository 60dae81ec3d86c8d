#pragma once

#include "engine/base/Ref.h"
#include "engine/scene/Component.h"
#include "game/ui/toolkit/exchange/ExchangeShopProductRules.h"
#include "game/ui/toolkit/exchange/IExchangeShopSlot.h"

#include <string>

namespace Morvane::Template {

class PopupBase;

/// What the exchange shop's product slots share: the product and shop shown, the sold-out test, the purchase
/// confirmation and the hand-over of a random box to its information popup. A confirmed purchase is checked again
/// against the product then shown and paid by the derived slot, which then refreshes and tells the shop.
class ExchangeShopSlotBase : public Engine::Component, public IExchangeShopSlot {
public:
    bool IsSoldOut() const;

protected:
    void OnCreate() override { Initialize(); }

    void Initialize();
    /// Keeps the product, its shop and the callback of `Setup`; false when there is no product to show.
    bool Bind(
        const IExchangeShopData* productData, Engine::Ref<IExchangeShopContext> context, Callback<void()> onPurchased);
    /// Asks for the confirmation of the product shown now.
    void RequestConfirm();
    /// Spends the price, counts the purchase and grants the rewards, in the order of the slot's shop.
    virtual void Pay(const std::string& label) = 0;
    void HandleBoxPopupOpened(const Engine::Ref<PopupBase>& popup);
    void ShowToast(const char* key) const;

    ExchangeShopServices _services;
    Engine::Ref<IExchangeShopContext> _context;
    const IExchangeShopData* _productData = nullptr;
    Callback<void()> _onPurchased;

private:
    void HandleConfirmOpened(Engine::Ref<PopupBase> popup);
    void ExecutePurchase(const IExchangeShopData* productData, const Engine::Ref<IExchangeShopContext>& context);

    bool _initialized = false;
};

} // namespace Morvane::Template

#pragma once

#include "engine/base/Ref.h"
#include "game/core/patterns/Callback.h"

namespace Morvane::Template {

class IExchangeShopContext;
struct IExchangeShopData;

/// A product slot of the exchange shop screens. `onPurchased` runs after each purchase made through the slot.
class IExchangeShopSlot {
public:
    /// `productData` belongs to the context and stays valid until its next `GetProducts`.
    virtual void Setup(
        const IExchangeShopData* productData, Engine::Ref<IExchangeShopContext> context, Callback<void()> onPurchased)
        = 0;
    virtual void Refresh() = 0;

protected:
    ~IExchangeShopSlot() = default;
};

/// The box-information popup of an exchange shop, through which a random-box product is bought.
class IExchangeShopBoxInfoPopup {
public:
    virtual void SetProduct(
        const IExchangeShopData* productData, Engine::Ref<IExchangeShopContext> context, Callback<void()> onPurchased)
        = 0;

protected:
    ~IExchangeShopBoxInfoPopup() = default;
};

} // namespace Morvane::Template

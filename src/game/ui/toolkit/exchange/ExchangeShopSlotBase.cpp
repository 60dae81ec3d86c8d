/*
 * Takes a shop slot from its product to a finished purchase. Bind stores what is shown,
 * RequestConfirm opens the confirmation through the popup channel, HandleConfirmOpened fills it,
 * and ExecutePurchase runs once the player confirms. The decisions come from the shared product
 * rules, while the derived slot supplies Pay and Refresh.
 */
#include "game/ui/toolkit/exchange/ExchangeShopSlotBase.h"

#include "game/core/channels/PopupEventChannel.h"
#include "game/services/exchange/IExchangeShopContext.h"

namespace Morvane::Template {

namespace Rules = ExchangeShopProductRules;

void ExchangeShopSlotBase::Initialize()
{
    // Both OnCreate and Bind call this, since a slot may be bound before its creation step. The
    // lookup runs once, so services registered after it are not picked up.
    if (_initialized)
        return;
    _initialized = true;
    _services = ExchangeShopServices::Find();
}

bool ExchangeShopSlotBase::Bind(
    const IExchangeShopData* productData, Engine::Ref<IExchangeShopContext> context, Callback<void()> onPurchased)
{
    Initialize();
    _productData = productData;
    _context = std::move(context);
    _onPurchased = std::move(onPurchased);
    // A null product is stored too, which clears the slot: IsSoldOut then answers false and
    // ExecutePurchase stops at its first test.
    return _productData != nullptr;
}

bool ExchangeShopSlotBase::IsSoldOut() const
{
    return _productData && _context
        && Rules::IsSoldOut(*_context, *_productData, _services.Rewards, _services.UserData);
}

void ExchangeShopSlotBase::RequestConfirm()
{
    if (_services.Popups)
        _services.Popups->RequestPopupOpen(
            EPopupType::Popup_ConfirmPurchase, { this, &ExchangeShopSlotBase::HandleConfirmOpened });
}

void ExchangeShopSlotBase::HandleConfirmOpened(Engine::Ref<PopupBase> popup)
{
    // The product and shop of this click: the slot may show another by the time the player confirms.
    Rules::ShowConfirm(popup, this, _productData, _context,
        [this](const IExchangeShopData* product, const Engine::Ref<IExchangeShopContext>& context) {
            ExecutePurchase(product, context);
        });
}

void ExchangeShopSlotBase::ExecutePurchase(
    const IExchangeShopData* productData, const Engine::Ref<IExchangeShopContext>& context)
{
    // Product and shop are compared by identity. A slot bound to something else while the
    // confirmation was open drops the purchase instead of charging for a product the player did
    // not confirm.
    if (productData != _productData || context != _context || !_productData || !_context)
        return;
    // Sold out or the balance fallen while the confirmation was open: test both again, or the grant would be free.
    if (const char* refusal = Rules::PurchaseRefusal(*_context, *_productData, _services.Rewards, _services.UserData)) {
        ShowToast(refusal);
        return;
    }
    // Paying comes first, so that Refresh and then the shop's callback see the new balance and
    // purchase count.
    Pay(Rules::PurchaseLabel(*_context, *_productData));
    Refresh();
    _onPurchased();
}

void ExchangeShopSlotBase::HandleBoxPopupOpened(const Engine::Ref<PopupBase>& popup)
{
    Rules::HandToBoxPopup(popup, _productData, _context, _onPurchased);
}

void ExchangeShopSlotBase::ShowToast(const char* key) const
{
    Rules::ShowNegativeToast(_services.Toasts, key);
}

} // namespace Morvane::Template

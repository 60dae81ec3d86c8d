/*
 * Answers a currency shortage by opening the shop section that sells the currency, or by a
 * negative toast when none does. An index is first converted to a type, so both overloads end in
 * the same choice.
 */
#include "game/ui/toolkit/currency/CurrencyShortageNotifier.h"

#include "game/core/channels/ToastEventChannel.h"
#include "game/tables/reward/SpecData_CurrencyDef.h"
#include "game/ui/toolkit/currency/ShopCurrencyMap.h"

namespace Morvane::Template {

CurrencyShortageNotifier::CurrencyShortageNotifier(Engine::Ref<PopupEventChannel> popupEventChannel,
    Engine::Ref<ToastEventChannel> toastEventChannel, std::shared_ptr<SpecData_CurrencyDef> specCurrency)
    : _toastEventChannel(std::move(toastEventChannel))
    , _specCurrency(std::move(specCurrency))
    , _shopOpener(std::move(popupEventChannel))
{
}

void CurrencyShortageNotifier::Notify(int currencyIndex) const
{
    // Without the currency table the type becomes None, which no shop section sells, so the player
    // still gets the toast.
    Notify(_specCurrency ? _specCurrency->ConvertType(currencyIndex) : ECurrencyType::None);
}

void CurrencyShortageNotifier::Notify(ECurrencyType currencyType) const
{
    if (const auto shop = TryGetShopType(currencyType)) {
        _shopOpener.Open(*shop);
        return;
    }
    if (_toastEventChannel)
        _toastEventChannel->RequestToastOpen(EToastType::Toast_Negative, std::string(NOT_ENOUGH_TOAST_KEY), {});
}

std::optional<EShopType> CurrencyShortageNotifier::TryGetShopType(ECurrencyType currencyType)
{
    return ShopCurrencyMap::TryGetShopType(currencyType);
}

} // namespace Morvane::Template

/*
 * Declares the shared response to a currency shortage, callable with a table index or a currency
 * type. It keeps the toast channel and currency table itself and gives the popup channel to the
 * shop opener.
 */
#pragma once

#include "engine/base/Ref.h"
#include "game/tables/enums/ECurrencyType.h"
#include "game/tables/shop/SpecData_ShopDailyDeal.h"
#include "game/ui/toolkit/currency/ShopSectionPopupOpener.h"

#include <memory>
#include <optional>
#include <string_view>

namespace Morvane::Template {

class PopupEventChannel;
class SpecData_CurrencyDef;
class ToastEventChannel;

/// What a shortage shows: the shop section that sells the currency, else a "not enough" toast.
class CurrencyShortageNotifier final {
public:
    static constexpr std::string_view NOT_ENOUGH_TOAST_KEY = "toast_not_enough_currency";

    CurrencyShortageNotifier(Engine::Ref<PopupEventChannel> popupEventChannel,
        Engine::Ref<ToastEventChannel> toastEventChannel, std::shared_ptr<SpecData_CurrencyDef> specCurrency);

    void Notify(int currencyIndex) const;
    void Notify(ECurrencyType currencyType) const;
    // Empty when no section sells the currency, the case in which `Notify` falls back to the
    // toast.
    static std::optional<EShopType> TryGetShopType(ECurrencyType currencyType);

private:
    Engine::Ref<ToastEventChannel> _toastEventChannel;
    // May be null; an index then can't be converted.
    std::shared_ptr<SpecData_CurrencyDef> _specCurrency;
    ShopSectionPopupOpener _shopOpener;
};

} // namespace Morvane::Template

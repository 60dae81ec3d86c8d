/*
 * Pairs shop sections with the currencies they sell and looks them up in either direction by a
 * linear scan of one constant table.
 */
#pragma once

#include "game/tables/enums/ECurrencyType.h"
#include "game/tables/shop/SpecData_ShopDailyDeal.h"

#include <array>
#include <optional>
#include <utility>

namespace Morvane::Template {

/// Which shop section sells which currency.
class ShopCurrencyMap final {
public:
    // Each section and each currency appears once, so the two lookups mirror each other: Gem gives
    // GemShop, and GemShop gives Gem. A repeated value would make only its first pair reachable in
    // that direction. The array size must grow with the rows.
    static constexpr std::array<std::pair<EShopType, ECurrencyType>, 5> Pairs { {
        { EShopType::GemShop, ECurrencyType::Gem },
        { EShopType::GoldShop, ECurrencyType::Gold },
        { EShopType::HeroStoneShop, ECurrencyType::HeroStone },
        { EShopType::AbilityShop, ECurrencyType::SpecialAbility },
        { EShopType::AbilityUpgradeShop, ECurrencyType::AbilityStandUpgrade },
    } };

    static std::optional<EShopType> TryGetShopType(ECurrencyType currency)
    {
        for (const auto& [shop, type] : Pairs)
            if (type == currency)
                return shop;
        // Currencies without a section, None among them, end here.
        return std::nullopt;
    }
    static std::optional<ECurrencyType> TryGetCurrencyType(EShopType shopType)
    {
        for (const auto& [shop, type] : Pairs)
            if (shop == shopType)
                return type;
        return std::nullopt;
    }
};

} // namespace Morvane::Template

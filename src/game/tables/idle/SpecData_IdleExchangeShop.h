#pragma once

#include "game/tables/SpecTable.h"

namespace Morvane::Template {

/// The idle exchange shop's tabs.
enum class EIdleExchangeCategory : int32_t {
    None = 0,
    Normal = 1,
    Special = 2,
};
ENUM_NAMES(EIdleExchangeCategory, None, Normal, Special)

/// One product of the idle exchange shop.
struct IdleExchangeShopData {
    FIELDS(IdleExchangeShopData, Idx, ExchangeCategory, Season, ItemIdx, ItemValue, RequiredItem, RequiredAmount,
        SeasonLimit)

    int Idx = 0; // the product's key and its place
    EIdleExchangeCategory ExchangeCategory = EIdleExchangeCategory::None;
    int Season = 0; // idle season
    int ItemIdx = 0;
    int ItemValue = 0;
    int RequiredItem = 0; // currency paid
    int RequiredAmount = 0;
    int SeasonLimit = 0; // purchases per season
};

/// The idle exchange shop; read through the rows.
class SpecData_IdleExchangeShop final : public SpecTable<IdleExchangeShopData> {
    SPEC_DATA(SpecData_IdleExchangeShop)
};

} // namespace Morvane::Template

#pragma once

#include "game/tables/SpecTable.h"

#include <string>
#include <vector>

namespace Morvane::Template {

/// The kinds of idle shop product.
enum class EIdleShopCategory : int32_t { None = 0, Premium = 1, Ad = 2, Currency = 3, Exchange = 4 };
ENUM_NAMES(EIdleShopCategory, None, Premium, Ad, Currency, Exchange)

/// One row of SpecData_IdleShop.
struct IdleShopData {
    FIELDS(IdleShopData, Idx, ShopCategory, ProductIdx, RewardIdx, RewardAmount, DailyLimit, SeasonLimit, SpriteKey,
        CostIdx, CostAmount, PatrolMinutes)

    int Idx = 0;
    EIdleShopCategory ShopCategory = EIdleShopCategory::None;
    int ProductIdx = 0; // store product, for purchased products
    std::vector<int> RewardIdx;
    std::vector<int> RewardAmount;
    int DailyLimit = 0;
    int SeasonLimit = 0;
    std::string SpriteKey;
    int CostIdx = 0; // for exchange products
    int CostAmount = 0;
    int PatrolMinutes = 0;
};

/// The idle shop's products; read through the rows.
class SpecData_IdleShop final : public SpecTable<IdleShopData> {
    SPEC_DATA(SpecData_IdleShop)
};

} // namespace Morvane::Template

#pragma once

#include "game/tables/event/IExchangeShopData.h"
#include "game/tables/idle/SpecData_IdleExchangeShop.h"

#include <string>

namespace Morvane::Template {

/// An idle exchange row as the shared exchange screens see it: one reward, its cost, and a limit per season.
struct IdleExchangeShopProduct : IExchangeShopData {
    int Season = 0; // 0 is every season
    EIdleExchangeCategory Category = EIdleExchangeCategory::None;

    /// `nameKey` is the reward's name key.
    static IdleExchangeShopProduct From(const IdleExchangeShopData& row, std::string nameKey)
    {
        IdleExchangeShopProduct product;
        product.Idx = row.Idx;
        product.GroupIdx = row.Season;
        product.CategoryIndex = static_cast<int>(row.ExchangeCategory);
        product.ProductNameKey = std::move(nameKey);
        product.CostCurrencyIdx = row.RequiredItem;
        product.CostAmount = row.RequiredAmount;
        product.RewardIndex = { row.ItemIdx };
        product.RewardAmount = { row.ItemValue };
        product.PurchaseLimit = row.SeasonLimit;
        product.SortOrder = row.Idx;
        product.Season = row.Season;
        product.Category = row.ExchangeCategory;
        return product;
    }
};

} // namespace Morvane::Template

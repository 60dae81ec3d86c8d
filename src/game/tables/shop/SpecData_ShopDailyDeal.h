#pragma once

#include "game/tables/SpecDataIntIndex.h"
#include "game/tables/SpecTable.h"

#include <string>
#include <vector>

namespace Morvane::Template {

/// The lobby shops.
enum class EShopType : int32_t {
    None = 0,
    DailyShop = 1,
    GoldShop = 2,
    HeroStoneShop = 3,
    GemShop = 4,
    AbilityShop = 5,
    AbilityUpgradeShop = 6,
};
ENUM_NAMES(EShopType, None, DailyShop, GoldShop, HeroStoneShop, GemShop, AbilityShop, AbilityUpgradeShop)

/// One deal of a lobby shop.
struct ShopDailyDealData {
    FIELDS(ShopDailyDealData, idx, CategoryType, ItemIdx, ItemDesc, ItemValue, RequiredItem, RequiredAmount, DailyLimit,
        Weight, AdsReward, IconSpriteKey)

    int idx = 0; // the key the shop stores in its daily lineup
    EShopType CategoryType = EShopType::None;
    int ItemIdx = 0; // reward sold; the gem shop holds a product number here
    std::string ItemDesc; // nothing reads it
    int ItemValue = 0;
    int RequiredItem = 0; // currency of the price
    int RequiredAmount = 0;
    int DailyLimit = 0;
    int Weight = 0; // in the random daily lineup
    bool AdsReward = false; // taken by a rewarded ad; a shop's first such deal takes the first slot
    std::string IconSpriteKey; // shown instead of the item's own; empty for none
};

/// The lobby shops' deals.
class SpecData_ShopDailyDeal final : public SpecTable<ShopDailyDealData> {
    SPEC_DATA(SpecData_ShopDailyDeal)

    /// A new list of the shop's deals, table order; scans each call.
    std::vector<SpecRow<ShopDailyDealData>> GetShopTypeData(EShopType type) const
    {
        return datas.Where([&](const ShopDailyDealData& row) { return row.CategoryType == type; });
    }
    SpecRow<ShopDailyDealData> GetShopData(int idx) const { return _byIdx.Get(datas, idx); }

private:
    mutable SpecDataIntIndex<ShopDailyDealData> _byIdx { [](const ShopDailyDealData& row) { return row.idx; } };
};

} // namespace Morvane::Template

#pragma once

#include "game/tables/SpecDataIntIndex.h"
#include "game/tables/SpecTable.h"

#include <vector>

namespace Morvane::Template {

/// The two tabs of the PvP shop.
enum class EPvPCategoryType : int32_t { Special = 0, Normal = 1 };
ENUM_NAMES(EPvPCategoryType, Special, Normal)

/// One row of SpecData_PvPRewardShop.
struct PvPRewardShopData {
    FIELDS(PvPRewardShopData, Idx, CategoryType, season, ItemIdx, ItemValue, RequiredItem, RequiredAmount, SeasonLimit)

    int Idx = 0; // key of the product's purchase count
    EPvPCategoryType CategoryType = EPvPCategoryType::Special;
    int season = 0; // 0 or less sells in every season
    int ItemIdx = 0;
    int ItemValue = 0;
    int RequiredItem = 0;
    int RequiredAmount = 0;
    int SeasonLimit = 0;
};

/// The PvP shop.
class SpecData_PvPRewardShop final : public SpecTable<PvPRewardShopData> {
    SPEC_DATA(SpecData_PvPRewardShop)

    SpecRow<PvPRewardShopData> GetData(int idx) const { return _byIdx.Get(datas, idx); }
    static bool IsOnSale(const PvPRewardShopData& row, int currentSeason)
    {
        return row.season < 1 || row.season == currentSeason;
    }
    /// Clears the list and fills it with the tab's rows on sale this season, table order.
    void GetDatasByCategory(
        EPvPCategoryType category, int currentSeason, std::vector<SpecRow<PvPRewardShopData>>& list) const
    {
        datas.FillWhere(list,
            [&](const PvPRewardShopData& row) { return row.CategoryType == category && IsOnSale(row, currentSeason); });
    }

private:
    mutable SpecDataIntIndex<PvPRewardShopData> _byIdx { [](const PvPRewardShopData& row) { return row.Idx; } };
};

} // namespace Morvane::Template

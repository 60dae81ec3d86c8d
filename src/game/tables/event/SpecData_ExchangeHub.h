#pragma once

#include "game/tables/SpecDataIntIndex.h"
#include "game/tables/SpecTable.h"
#include "game/tables/event/IExchangeShopData.h"

#include <string>
#include <vector>

namespace Morvane::Template {

/// The hub shops of the idle mode.
enum class EExchangeHubShopType : int32_t {
    None = 0,
    IdleModeSpecialTokenShop = 1,
    IdleModeExchangeShop = 2,
};
ENUM_NAMES(EExchangeHubShopType, None, IdleModeSpecialTokenShop, IdleModeExchangeShop)

/// When a hub product's purchase count starts again.
enum class EExchangeHubResetType : int32_t {
    None = 0,
    Permanent = 1, // never
    Daily = 2, // each UTC day
    Weekly = 3, // each week of the PvP season schedule
    Monthly = 4, // each UTC month
};
ENUM_NAMES(EExchangeHubResetType, None, Permanent, Daily, Weekly, Monthly)

/// One product of the exchange hub.
struct ExchangeHubData {
    FIELDS(ExchangeHubData, idx, ShopType, GroupIdx, CategoryIndex, CostCurrencyIdx, CostAmount, RewardIndex,
        RewardAmount, PurchaseLimit, ResetType, SortOrder, ProductNameKey)

    int idx = 0;
    EExchangeHubShopType ShopType = EExchangeHubShopType::None;
    int GroupIdx = 0;
    int CategoryIndex = 0;
    int CostCurrencyIdx = 0;
    int CostAmount = 0;
    std::vector<int> RewardIndex;
    std::vector<int> RewardAmount;
    int PurchaseLimit = 0; // per reset period; 0 or less unlimited
    EExchangeHubResetType ResetType = EExchangeHubResetType::None;
    int SortOrder = 0;
    std::string ProductNameKey;

    /// The product as the exchange screen sees it; `idx` is its `Idx`.
    IExchangeShopData ToExchangeShopData() const
    {
        return { idx, GroupIdx, CategoryIndex, ProductNameKey, CostCurrencyIdx, CostAmount, RewardIndex, RewardAmount,
            PurchaseLimit, SortOrder };
    }
};

/// The idle mode's exchange hub.
class SpecData_ExchangeHub final : public SpecTable<ExchangeHubData> {
    SPEC_DATA(SpecData_ExchangeHub)

    SpecRow<ExchangeHubData> GetData(int idx) const { return _byIdx.Get(datas, idx); }
    /// Clears the list and fills it with the shop's products, table order.
    void GetShopProducts(EExchangeHubShopType shopType, std::vector<IExchangeShopData>& list) const
    {
        list.clear();
        for (const ExchangeHubData& row : datas)
            if (row.ShopType == shopType)
                list.push_back(row.ToExchangeShopData());
    }

private:
    mutable SpecDataIntIndex<ExchangeHubData> _byIdx { [](const ExchangeHubData& row) { return row.idx; } };
};

} // namespace Morvane::Template

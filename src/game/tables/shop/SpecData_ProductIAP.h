#pragma once

#include "game/tables/SpecDataIntIndex.h"
#include "game/tables/SpecTable.h"

#include <string>
#include <string_view>
#include <vector>

namespace Morvane::Template {

/// One in-app store product.
struct ProductIAPData {
    FIELDS(ProductIAPData, idx, ProductIdx, ProductId, BenefitRate, DiscountRate, PurchaseLimit, PurchasePeriod,
        RewardIndex, RewardAmount, FirstPurchaseDouble)

    int idx = 0;
    int ProductIdx = 0; // the product's number for purchases, packages, memberships and passes
    std::string ProductId; // the store's identifier; ours start with "mrv_"
    int BenefitRate = 0; // bonus shown on the label; below 1 hides it
    float DiscountRate = 0.0f; // above 0 the screens also show the price before the discount
    int PurchaseLimit = 0; // per counting period: the event season, else the product's shop period
    int PurchasePeriod = 0; // hours on sale from the offer's recorded start; below 1 always on sale
    std::vector<int> RewardIndex;
    std::vector<int> RewardAmount; // pairwise; entries beyond the shorter list are ignored
    bool FirstPurchaseDouble = false; // the first purchase doubles the gem entries
};

/// The store products.
class SpecData_ProductIAP final : public SpecTable<ProductIAPData> {
    SPEC_DATA(SpecData_ProductIAP)

    SpecRow<ProductIAPData> GetProductIapData(int idx) const { return _byIdx.Get(datas, idx); }
    SpecRow<ProductIAPData> GetByProductIdx(int productIdx) const { return _byProductIdx.Get(datas, productIdx); }
    /// The first row with exactly this identifier (case-sensitive); scans each call.
    SpecRow<ProductIAPData> GetByProductId(std::string_view productId) const
    {
        for (size_t i = 0; i < datas.size(); ++i)
            if (datas[i].ProductId == productId)
                return datas.Handle(i);
        return {};
    }

private:
    mutable SpecDataIntIndex<ProductIAPData> _byIdx { [](const ProductIAPData& row) { return row.idx; } };
    mutable SpecDataIntIndex<ProductIAPData> _byProductIdx { [](const ProductIAPData& row) { return row.ProductIdx; } };
};

} // namespace Morvane::Template

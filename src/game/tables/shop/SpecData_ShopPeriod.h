#pragma once

#include "game/tables/SpecDataIntIndex.h"
#include "game/tables/SpecTable.h"

namespace Morvane::Template {

/// The period over which purchases count against a product's limit.
enum class EProductPeriodType : int32_t {
    None = 0,
    Daily = 1,
    Weekly = 2,
    Monthly = 3,
};
ENUM_NAMES(EProductPeriodType, None, Daily, Weekly, Monthly)

/// The counting period of one product.
struct ShopPeriodData {
    FIELDS(ShopPeriodData, idx, ProductIdx, PeriodType)

    int idx = 0;
    int ProductIdx = 0;
    EProductPeriodType PeriodType = EProductPeriodType::None;
};

/// The products' counting periods; a product without a row has none.
class SpecData_ShopPeriod final : public SpecTable<ShopPeriodData> {
    SPEC_DATA(SpecData_ShopPeriod)

    SpecRow<ShopPeriodData> GetData(int idx) const { return _byIdx.Get(datas, idx); }
    SpecRow<ShopPeriodData> GetByProductIdx(int productIdx) const { return _byProductIdx.Get(datas, productIdx); }

private:
    mutable SpecDataIntIndex<ShopPeriodData> _byIdx { [](const ShopPeriodData& row) { return row.idx; } };
    mutable SpecDataIntIndex<ShopPeriodData> _byProductIdx { [](const ShopPeriodData& row) { return row.ProductIdx; } };
};

} // namespace Morvane::Template

#pragma once

#include "game/tables/SpecTable.h"

namespace Morvane::Template {

/// One row of SpecData_ShopDailyDeal; its field names are the JSON members of an override.
struct ShopDailyDealData {
    FIELDS(ShopDailyDealData)
};

/// Design table SpecData_ShopDailyDeal.
class SpecData_ShopDailyDeal final : public SpecTable<ShopDailyDealData> {
    SPEC_DATA(SpecData_ShopDailyDeal)
};

} // namespace Morvane::Template

#pragma once

#include "game/tables/SpecTable.h"

namespace Morvane::Template {

/// One row of SpecData_ShopPeriod; its field names are the JSON members of an override.
struct ShopPeriodData {
    FIELDS(ShopPeriodData)
};

/// Design table SpecData_ShopPeriod.
class SpecData_ShopPeriod final : public SpecTable<ShopPeriodData> {
    SPEC_DATA(SpecData_ShopPeriod)
};

} // namespace Morvane::Template

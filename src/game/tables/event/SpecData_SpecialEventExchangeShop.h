#pragma once

#include "game/tables/SpecTable.h"

namespace Morvane::Template {

/// One row of SpecData_SpecialEventExchangeShop; its field names are the JSON members of an override.
struct SpecialEventExchangeShopData {
    FIELDS(SpecialEventExchangeShopData)
};

/// Design table SpecData_SpecialEventExchangeShop.
class SpecData_SpecialEventExchangeShop final : public SpecTable<SpecialEventExchangeShopData> {
    SPEC_DATA(SpecData_SpecialEventExchangeShop)
};

} // namespace Morvane::Template

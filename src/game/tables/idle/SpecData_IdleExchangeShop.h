#pragma once

#include "game/tables/SpecTable.h"

namespace Morvane::Template {

/// One row of SpecData_IdleExchangeShop; its field names are the JSON members of an override.
struct IdleExchangeShopData {
    FIELDS(IdleExchangeShopData)
};

/// Design table SpecData_IdleExchangeShop.
class SpecData_IdleExchangeShop final : public SpecTable<IdleExchangeShopData> {
    SPEC_DATA(SpecData_IdleExchangeShop)
};

} // namespace Morvane::Template

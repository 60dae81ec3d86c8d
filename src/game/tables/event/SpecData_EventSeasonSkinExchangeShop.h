#pragma once

#include "game/tables/SpecTable.h"

namespace Morvane::Template {

/// One row of SpecData_EventSeasonSkinExchangeShop; its field names are the JSON members of an override.
struct EventSeasonSkinExchangeShopData {
    FIELDS(EventSeasonSkinExchangeShopData)
};

/// Design table SpecData_EventSeasonSkinExchangeShop.
class SpecData_EventSeasonSkinExchangeShop final : public SpecTable<EventSeasonSkinExchangeShopData> {
    SPEC_DATA(SpecData_EventSeasonSkinExchangeShop)
};

} // namespace Morvane::Template

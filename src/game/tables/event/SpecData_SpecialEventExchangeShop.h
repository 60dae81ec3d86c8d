#pragma once

#include "game/tables/event/EventExchangeShopTable.h"

namespace Morvane::Template {

/// One product of the special event's exchange shop.
struct SpecialEventExchangeShopData : IExchangeShopData {
    FIELDS(SpecialEventExchangeShopData)
};

/// The special event's exchange shop; only the season's own group is listed.
class SpecData_SpecialEventExchangeShop final : public EventExchangeShopTable<SpecialEventExchangeShopData> {
    SPEC_DATA(SpecData_SpecialEventExchangeShop)
};

} // namespace Morvane::Template

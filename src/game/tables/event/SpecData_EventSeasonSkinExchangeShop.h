#pragma once

#include "game/tables/event/EventExchangeShopTable.h"

namespace Morvane::Template {

/// One product of the season-skin event's exchange shop.
struct EventSeasonSkinExchangeShopData : IExchangeShopData {
    FIELDS(EventSeasonSkinExchangeShopData)
};

/// The season-skin event's exchange shop; its screen sells category 2 in every season.
class SpecData_EventSeasonSkinExchangeShop final : public EventExchangeShopTable<EventSeasonSkinExchangeShopData> {
    SPEC_DATA(SpecData_EventSeasonSkinExchangeShop)
};

} // namespace Morvane::Template

/*
 * Registers the season-skin exchange shop; its behaviour comes from the base table.
 */
#include "game/tables/event/SpecData_EventSeasonSkinExchangeShop.h"

namespace Morvane::Template {

REGISTER_SPEC_DATA(SpecData_EventSeasonSkinExchangeShop);

} // namespace Morvane::Template

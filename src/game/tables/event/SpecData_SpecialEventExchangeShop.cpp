/*
 * Registers the special event's exchange shop; its behaviour comes from the base table.
 */
#include "game/tables/event/SpecData_SpecialEventExchangeShop.h"

namespace Morvane::Template {

REGISTER_SPEC_DATA(SpecData_SpecialEventExchangeShop);

} // namespace Morvane::Template

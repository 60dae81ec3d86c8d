/*
 * Holds only the registration of the exchange shop table, which adds no lookup.
 */
#include "game/tables/idle/SpecData_IdleExchangeShop.h"

namespace Morvane::Template {

REGISTER_SPEC_DATA(SpecData_IdleExchangeShop);

} // namespace Morvane::Template

/*
 * Registers the exchange hub table; its lookups are inline in the class.
 */
#include "game/tables/event/SpecData_ExchangeHub.h"

namespace Morvane::Template {

REGISTER_SPEC_DATA(SpecData_ExchangeHub);

} // namespace Morvane::Template

/*
 * Registers the table of purchase counting periods; its lookups are header code.
 */
#include "game/tables/shop/SpecData_ShopPeriod.h"

namespace Morvane::Template {

REGISTER_SPEC_DATA(SpecData_ShopPeriod);

} // namespace Morvane::Template

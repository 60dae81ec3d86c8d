/*
 * Registers the lobby shops' deal table; the header holds its lookups.
 */
#include "game/tables/shop/SpecData_ShopDailyDeal.h"

namespace Morvane::Template {

REGISTER_SPEC_DATA(SpecData_ShopDailyDeal);

} // namespace Morvane::Template

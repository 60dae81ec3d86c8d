/*
 * Holds only the registration of the idle shop table, which adds no lookup.
 */
#include "game/tables/idle/SpecData_IdleShop.h"

namespace Morvane::Template {

REGISTER_SPEC_DATA(SpecData_IdleShop);

} // namespace Morvane::Template

/*
 * Registers the package table; its lookups and condition filter are header code.
 */
#include "game/tables/shop/SpecData_Package.h"

namespace Morvane::Template {

REGISTER_SPEC_DATA(SpecData_Package);

} // namespace Morvane::Template

/*
 * Registers the store product table, whose three lookups sit in the header.
 */
#include "game/tables/shop/SpecData_ProductIAP.h"

namespace Morvane::Template {

REGISTER_SPEC_DATA(SpecData_ProductIAP);

} // namespace Morvane::Template

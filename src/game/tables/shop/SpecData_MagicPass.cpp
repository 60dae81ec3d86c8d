/*
 * Registers the magic pass table; its lookups and sorted list are in the header.
 */
#include "game/tables/shop/SpecData_MagicPass.h"

namespace Morvane::Template {

REGISTER_SPEC_DATA(SpecData_MagicPass);

} // namespace Morvane::Template

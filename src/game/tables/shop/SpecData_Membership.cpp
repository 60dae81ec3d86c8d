/*
 * Registers the membership table; its lookups are inline in the header.
 */
#include "game/tables/shop/SpecData_Membership.h"

namespace Morvane::Template {

REGISTER_SPEC_DATA(SpecData_Membership);

} // namespace Morvane::Template

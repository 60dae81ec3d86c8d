/*
 * Holds just the registration of the trait table; its lookups are inline in the header.
 */
#include "game/tables/stat/SpecData_Trait.h"

namespace Morvane::Template {

REGISTER_SPEC_DATA(SpecData_Trait);

} // namespace Morvane::Template

/*
 * Holds just the registration of the trait slot table, whose lookups are inline.
 */
#include "game/tables/stat/SpecData_TraitSlot.h"

namespace Morvane::Template {

REGISTER_SPEC_DATA(SpecData_TraitSlot);

} // namespace Morvane::Template

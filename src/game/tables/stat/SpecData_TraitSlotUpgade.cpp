/*
 * Holds just the registration of the slot level table, whose lookups are inline.
 */
#include "game/tables/stat/SpecData_TraitSlotUpgade.h"

namespace Morvane::Template {

REGISTER_SPEC_DATA(SpecData_TraitSlotUpgade);

} // namespace Morvane::Template

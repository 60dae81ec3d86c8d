/*
 * Holds just the registration of the draw cost table, whose lookup is inline.
 */
#include "game/tables/stat/SpecData_TraitDrawCost.h"

namespace Morvane::Template {

REGISTER_SPEC_DATA(SpecData_TraitDrawCost);

} // namespace Morvane::Template

/*
 * Registers the energy settings, read from the table's first row.
 */
#include "game/tables/reward/SpecData_EnergyDef.h"

namespace Morvane::Template {

REGISTER_SPEC_DATA(SpecData_EnergyDef);

} // namespace Morvane::Template

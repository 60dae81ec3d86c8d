/*
 * Registers the PvP wave table, which is looked up by wave number.
 */
#include "game/tables/pvp/SpecData_PvPWaveSpawn.h"

namespace Morvane::Template {

REGISTER_SPEC_DATA(SpecData_PvPWaveSpawn);

} // namespace Morvane::Template

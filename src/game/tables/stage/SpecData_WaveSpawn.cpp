/*
 * Registers the wave table, keyed by difficulty and wave number.
 */
#include "game/tables/stage/SpecData_WaveSpawn.h"

namespace Morvane::Template {

REGISTER_SPEC_DATA(SpecData_WaveSpawn);

} // namespace Morvane::Template

/*
 * Registers the retake stage table; its lookups are in the header.
 */
#include "game/tables/dungeon/SpecData_DungeonWaveSpawnRetake.h"

namespace Morvane::Template {

REGISTER_SPEC_DATA(SpecData_DungeonWaveSpawnRetake);

} // namespace Morvane::Template

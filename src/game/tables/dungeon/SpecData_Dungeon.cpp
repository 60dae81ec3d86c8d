/*
 * Registers the special match table, whose lookups are defined in its header.
 */
#include "game/tables/dungeon/SpecData_Dungeon.h"

namespace Morvane::Template {

REGISTER_SPEC_DATA(SpecData_Dungeon);

} // namespace Morvane::Template

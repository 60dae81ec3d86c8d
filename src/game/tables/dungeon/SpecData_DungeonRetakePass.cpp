/*
 * Registers the retake pass table; its lookups are in the header.
 */
#include "game/tables/dungeon/SpecData_DungeonRetakePass.h"

namespace Morvane::Template {

REGISTER_SPEC_DATA(SpecData_DungeonRetakePass);

} // namespace Morvane::Template

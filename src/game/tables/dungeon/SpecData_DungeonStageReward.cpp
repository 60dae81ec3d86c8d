/*
 * Registers the stage reward table; its lookups are in the header.
 */
#include "game/tables/dungeon/SpecData_DungeonStageReward.h"

namespace Morvane::Template {

REGISTER_SPEC_DATA(SpecData_DungeonStageReward);

} // namespace Morvane::Template

/*
 * Registers the table of costs and strengths for PvP battle-point actions.
 */
#include "game/tables/pvp/SpecData_PvPInGameBattle.h"

namespace Morvane::Template {

REGISTER_SPEC_DATA(SpecData_PvPInGameBattle);

} // namespace Morvane::Template

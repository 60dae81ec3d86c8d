/*
 * Registers the PvP starting values, read from the table's first row.
 */
#include "game/tables/pvp/SpecData_PvPInGameInfo.h"

namespace Morvane::Template {

REGISTER_SPEC_DATA(SpecData_PvPInGameInfo);

} // namespace Morvane::Template

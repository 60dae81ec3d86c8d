/*
 * Registers the table that gives each PvP lane its portrait.
 */
#include "game/tables/pvp/SpecData_PvPLaneProfile.h"

namespace Morvane::Template {

REGISTER_SPEC_DATA(SpecData_PvPLaneProfile);

} // namespace Morvane::Template

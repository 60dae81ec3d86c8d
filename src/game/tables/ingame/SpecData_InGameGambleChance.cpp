/*
 * Registers the gambling-menu table, whose lookups are inline in the header.
 */
#include "game/tables/ingame/SpecData_InGameGambleChance.h"

namespace Morvane::Template {

REGISTER_SPEC_DATA(SpecData_InGameGambleChance);

} // namespace Morvane::Template

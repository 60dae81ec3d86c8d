/*
 * Registers the PvP season ranking tiers, a table without lookups of its own.
 */
#include "game/tables/pvp/SpecData_PvPRankReward.h"

namespace Morvane::Template {

REGISTER_SPEC_DATA(SpecData_PvPRankReward);

} // namespace Morvane::Template

/*
 * Registers the PvP bounty table, which has no index of its own.
 */
#include "game/tables/pvp/SpecData_PvPBounty.h"

namespace Morvane::Template {

REGISTER_SPEC_DATA(SpecData_PvPBounty);

} // namespace Morvane::Template

/*
 * Registers the bounty table, searched by Idx or difficulty and level.
 */
#include "game/tables/stage/SpecData_Bounty.h"

namespace Morvane::Template {

REGISTER_SPEC_DATA(SpecData_Bounty);

} // namespace Morvane::Template

/*
 * Registers the account level table, whose lookup by level is in the header.
 */
#include "game/tables/lobby/SpecData_OutGamePlayerLevel.h"

namespace Morvane::Template {

REGISTER_SPEC_DATA(SpecData_OutGamePlayerLevel);

} // namespace Morvane::Template

/*
 * Registers the lobby gacha price settings; the totals are computed in the header.
 */
#include "game/tables/lobby/SpecData_OutGameGachaCost.h"

namespace Morvane::Template {

REGISTER_SPEC_DATA(SpecData_OutGameGachaCost);

} // namespace Morvane::Template

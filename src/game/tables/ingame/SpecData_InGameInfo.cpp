/*
 * Registers the table of match starting values; no other code is needed.
 */
#include "game/tables/ingame/SpecData_InGameInfo.h"

namespace Morvane::Template {

REGISTER_SPEC_DATA(SpecData_InGameInfo);

} // namespace Morvane::Template

/*
 * Holds only the registration of the idle mode's settings table.
 */
#include "game/tables/idle/SpecData_IdleInGameInfo.h"

namespace Morvane::Template {

REGISTER_SPEC_DATA(SpecData_IdleInGameInfo);

} // namespace Morvane::Template

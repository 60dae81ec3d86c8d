/*
 * Holds only the registration of the patrol settings table.
 */
#include "game/tables/idle/SpecData_IdlePatrolSetting.h"

namespace Morvane::Template {

REGISTER_SPEC_DATA(SpecData_IdlePatrolSetting);

} // namespace Morvane::Template

/*
 * Registers the patrol reward table, which is looked up by cleared stage.
 */
#include "game/tables/lobby/SpecData_Patrol.h"

namespace Morvane::Template {

REGISTER_SPEC_DATA(SpecData_Patrol);

} // namespace Morvane::Template

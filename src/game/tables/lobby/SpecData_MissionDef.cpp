/*
 * Registers the mission definitions; the mission types are declared in the header.
 */
#include "game/tables/lobby/SpecData_MissionDef.h"

namespace Morvane::Template {

REGISTER_SPEC_DATA(SpecData_MissionDef);

} // namespace Morvane::Template

/*
 * Registers the daily mission table, which is looked up by MissionIdx.
 */
#include "game/tables/lobby/SpecData_MissionDaily.h"

namespace Morvane::Template {

REGISTER_SPEC_DATA(SpecData_MissionDaily);

} // namespace Morvane::Template

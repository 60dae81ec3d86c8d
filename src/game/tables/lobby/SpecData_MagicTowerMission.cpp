/*
 * Registers the magic tower's mission table, looked up by Idx in the header.
 */
#include "game/tables/lobby/SpecData_MagicTowerMission.h"

namespace Morvane::Template {

REGISTER_SPEC_DATA(SpecData_MagicTowerMission);

} // namespace Morvane::Template

/*
 * Registers the magic tower's wish table, which is walked rather than looked up.
 */
#include "game/tables/lobby/SpecData_MagicTowerRewards.h"

namespace Morvane::Template {

REGISTER_SPEC_DATA(SpecData_MagicTowerRewards);

} // namespace Morvane::Template

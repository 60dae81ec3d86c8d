/*
 * Registers the table of rank rewards for the difficulty boards.
 */
#include "game/tables/stage/SpecData_RankReward.h"

namespace Morvane::Template {

REGISTER_SPEC_DATA(SpecData_RankReward);

} // namespace Morvane::Template

/*
 * Registers the table of rank rewards for the hero boards.
 */
#include "game/tables/stage/SpecData_RankRewardHero.h"

namespace Morvane::Template {

REGISTER_SPEC_DATA(SpecData_RankRewardHero);

} // namespace Morvane::Template

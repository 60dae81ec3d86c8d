/*
 * Registers the table of rank rewards for the element boards.
 */
#include "game/tables/stage/SpecData_ElementRankReward.h"

namespace Morvane::Template {

REGISTER_SPEC_DATA(SpecData_ElementRankReward);

} // namespace Morvane::Template

/*
 * Registers the table of weighted reward rows grouped by BoxIndex.
 */
#include "game/tables/stage/SpecData_DifficultyRewardBox.h"

namespace Morvane::Template {

REGISTER_SPEC_DATA(SpecData_DifficultyRewardBox);

} // namespace Morvane::Template

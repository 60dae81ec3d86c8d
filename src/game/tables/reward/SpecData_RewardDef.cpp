/*
 * Registers the ranges that tell which kind a reward index is.
 */
#include "game/tables/reward/SpecData_RewardDef.h"

namespace Morvane::Template {

REGISTER_SPEC_DATA(SpecData_RewardDef);

} // namespace Morvane::Template

/*
 * Registers the reward table looked up by Idx or AggroIndex.
 */
#include "game/tables/stage/SpecData_AggroReward.h"

namespace Morvane::Template {

REGISTER_SPEC_DATA(SpecData_AggroReward);

} // namespace Morvane::Template

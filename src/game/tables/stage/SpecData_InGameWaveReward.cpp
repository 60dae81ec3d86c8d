/*
 * Registers the match-end reward table, keyed by wave and difficulty.
 */
#include "game/tables/stage/SpecData_InGameWaveReward.h"

namespace Morvane::Template {

REGISTER_SPEC_DATA(SpecData_InGameWaveReward);

} // namespace Morvane::Template

/*
 * Holds only the registration of the rank reward table, which adds no lookup.
 */
#include "game/tables/idle/SpecData_IdleRankReward.h"

namespace Morvane::Template {

REGISTER_SPEC_DATA(SpecData_IdleRankReward);

} // namespace Morvane::Template

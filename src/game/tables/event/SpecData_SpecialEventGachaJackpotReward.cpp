/*
 * Registers the jackpot box rewards; the box lookup is inline in the class.
 */
#include "game/tables/event/SpecData_SpecialEventGachaJackpotReward.h"

namespace Morvane::Template {

REGISTER_SPEC_DATA(SpecData_SpecialEventGachaJackpotReward);

} // namespace Morvane::Template

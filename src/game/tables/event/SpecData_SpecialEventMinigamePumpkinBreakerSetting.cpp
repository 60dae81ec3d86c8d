/*
 * Registers the minigame settings table, whose group lookup is inline in the header.
 */
#include "game/tables/event/SpecData_SpecialEventMinigamePumpkinBreakerSetting.h"

namespace Morvane::Template {

REGISTER_SPEC_DATA(SpecData_SpecialEventMinigamePumpkinBreakerSetting);

} // namespace Morvane::Template

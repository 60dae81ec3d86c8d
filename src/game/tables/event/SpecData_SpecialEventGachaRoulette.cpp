#include "game/tables/event/SpecData_SpecialEventGachaRoulette.h"

namespace Morvane::Template {

REGISTER_SPEC_DATA(SpecData_SpecialEventGachaRoulette);

} // namespace Morvane::Template

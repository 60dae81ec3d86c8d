#include "game/tables/event/SpecData_SpecialEventGachaPumpkinTower.h"

namespace Morvane::Template {

REGISTER_SPEC_DATA(SpecData_SpecialEventGachaPumpkinTower);

} // namespace Morvane::Template

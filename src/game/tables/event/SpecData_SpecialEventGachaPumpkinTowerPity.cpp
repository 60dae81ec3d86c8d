#include "game/tables/event/SpecData_SpecialEventGachaPumpkinTowerPity.h"

namespace Morvane::Template {

REGISTER_SPEC_DATA(SpecData_SpecialEventGachaPumpkinTowerPity);

} // namespace Morvane::Template

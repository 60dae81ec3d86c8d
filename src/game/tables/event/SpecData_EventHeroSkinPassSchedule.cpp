#include "game/tables/event/SpecData_EventHeroSkinPassSchedule.h"

namespace Morvane::Template {

REGISTER_SPEC_DATA(SpecData_EventHeroSkinPassSchedule);

} // namespace Morvane::Template

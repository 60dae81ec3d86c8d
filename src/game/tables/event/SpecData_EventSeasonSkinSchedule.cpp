#include "game/tables/event/SpecData_EventSeasonSkinSchedule.h"

namespace Morvane::Template {

REGISTER_SPEC_DATA(SpecData_EventSeasonSkinSchedule);

} // namespace Morvane::Template

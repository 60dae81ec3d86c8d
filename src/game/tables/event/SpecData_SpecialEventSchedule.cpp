#include "game/tables/event/SpecData_SpecialEventSchedule.h"

namespace Morvane::Template {

REGISTER_SPEC_DATA(SpecData_SpecialEventSchedule);

} // namespace Morvane::Template

#include "game/tables/event/SpecData_SpecialEventMission.h"

namespace Morvane::Template {

REGISTER_SPEC_DATA(SpecData_SpecialEventMission);

} // namespace Morvane::Template

#include "game/tables/event/SpecData_SpecialEventMissionReward.h"

namespace Morvane::Template {

REGISTER_SPEC_DATA(SpecData_SpecialEventMissionReward);

} // namespace Morvane::Template

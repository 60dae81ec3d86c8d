#include "game/tables/event/SpecData_EventNewbieSevenMissionReward.h"

namespace Morvane::Template {

REGISTER_SPEC_DATA(SpecData_EventNewbieSevenMissionReward);

} // namespace Morvane::Template

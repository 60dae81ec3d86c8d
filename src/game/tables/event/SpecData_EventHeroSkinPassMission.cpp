#include "game/tables/event/SpecData_EventHeroSkinPassMission.h"

namespace Morvane::Template {

REGISTER_SPEC_DATA(SpecData_EventHeroSkinPassMission);

} // namespace Morvane::Template

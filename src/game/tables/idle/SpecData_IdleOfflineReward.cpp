#include "game/tables/idle/SpecData_IdleOfflineReward.h"

namespace Morvane::Template {

REGISTER_SPEC_DATA(SpecData_IdleOfflineReward);

} // namespace Morvane::Template

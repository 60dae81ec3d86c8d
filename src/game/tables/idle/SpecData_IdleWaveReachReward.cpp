#include "game/tables/idle/SpecData_IdleWaveReachReward.h"

namespace Morvane::Template {

REGISTER_SPEC_DATA(SpecData_IdleWaveReachReward);

} // namespace Morvane::Template

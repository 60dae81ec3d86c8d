#include "game/tables/idle/SpecData_IdleWaveReward.h"

namespace Morvane::Template {

REGISTER_SPEC_DATA(SpecData_IdleWaveReward);

} // namespace Morvane::Template

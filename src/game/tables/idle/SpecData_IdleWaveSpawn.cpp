#include "game/tables/idle/SpecData_IdleWaveSpawn.h"

namespace Morvane::Template {

REGISTER_SPEC_DATA(SpecData_IdleWaveSpawn);

} // namespace Morvane::Template

#include "game/tables/idle/SpecData_IdleSummonChance.h"

namespace Morvane::Template {

REGISTER_SPEC_DATA(SpecData_IdleSummonChance);

} // namespace Morvane::Template

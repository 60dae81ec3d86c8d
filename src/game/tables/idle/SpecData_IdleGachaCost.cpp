#include "game/tables/idle/SpecData_IdleGachaCost.h"

namespace Morvane::Template {

REGISTER_SPEC_DATA(SpecData_IdleGachaCost);

} // namespace Morvane::Template

#include "game/tables/idle/SpecData_IdleUpgrade.h"

namespace Morvane::Template {

REGISTER_SPEC_DATA(SpecData_IdleUpgrade);

} // namespace Morvane::Template

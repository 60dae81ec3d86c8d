#include "game/tables/idle/SpecData_IdleInGameUpgrade.h"

namespace Morvane::Template {

REGISTER_SPEC_DATA(SpecData_IdleInGameUpgrade);

} // namespace Morvane::Template

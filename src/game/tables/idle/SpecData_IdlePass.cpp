#include "game/tables/idle/SpecData_IdlePass.h"

namespace Morvane::Template {

REGISTER_SPEC_DATA(SpecData_IdlePass);

} // namespace Morvane::Template

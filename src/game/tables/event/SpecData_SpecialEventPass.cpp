#include "game/tables/event/SpecData_SpecialEventPass.h"

namespace Morvane::Template {

REGISTER_SPEC_DATA(SpecData_SpecialEventPass);

} // namespace Morvane::Template

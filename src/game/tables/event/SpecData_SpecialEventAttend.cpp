#include "game/tables/event/SpecData_SpecialEventAttend.h"

namespace Morvane::Template {

REGISTER_SPEC_DATA(SpecData_SpecialEventAttend);

} // namespace Morvane::Template

#include "game/tables/event/SpecData_SpecialEventPackage.h"

namespace Morvane::Template {

REGISTER_SPEC_DATA(SpecData_SpecialEventPackage);

} // namespace Morvane::Template

#include "game/tables/event/SpecData_EventTripleSeven.h"

namespace Morvane::Template {

REGISTER_SPEC_DATA(SpecData_EventTripleSeven);

} // namespace Morvane::Template

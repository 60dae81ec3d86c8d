#include "game/tables/event/SpecData_EventSeasonSkinPackage.h"

namespace Morvane::Template {

REGISTER_SPEC_DATA(SpecData_EventSeasonSkinPackage);

} // namespace Morvane::Template

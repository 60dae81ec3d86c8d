#include "game/tables/event/SpecData_EventSeasonSkinPity.h"

namespace Morvane::Template {

REGISTER_SPEC_DATA(SpecData_EventSeasonSkinPity);

} // namespace Morvane::Template

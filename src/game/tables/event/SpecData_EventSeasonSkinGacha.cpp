#include "game/tables/event/SpecData_EventSeasonSkinGacha.h"

namespace Morvane::Template {

REGISTER_SPEC_DATA(SpecData_EventSeasonSkinGacha);

} // namespace Morvane::Template

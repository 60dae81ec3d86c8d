/*
 * Registers the season-skin mission table; its lookups are inline in the class.
 */
#include "game/tables/event/SpecData_EventSeasonSkinMission.h"

namespace Morvane::Template {

REGISTER_SPEC_DATA(SpecData_EventSeasonSkinMission);

} // namespace Morvane::Template

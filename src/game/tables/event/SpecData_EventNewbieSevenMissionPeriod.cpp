/*
 * Registers the newcomer event's settings table, which holds values instead of rows.
 */
#include "game/tables/event/SpecData_EventNewbieSevenMissionPeriod.h"

namespace Morvane::Template {

REGISTER_SPEC_DATA(SpecData_EventNewbieSevenMissionPeriod);

} // namespace Morvane::Template

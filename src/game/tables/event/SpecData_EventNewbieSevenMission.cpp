/*
 * Registers the newcomer event's mission table; its lookup is inline in the class.
 */
#include "game/tables/event/SpecData_EventNewbieSevenMission.h"

namespace Morvane::Template {

REGISTER_SPEC_DATA(SpecData_EventNewbieSevenMission);

} // namespace Morvane::Template

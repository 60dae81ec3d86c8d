/*
 * Registers the in-battle mission table; its one lookup is in the header.
 */
#include "game/tables/ingame/SpecData_InGameMission.h"

namespace Morvane::Template {

REGISTER_SPEC_DATA(SpecData_InGameMission);

} // namespace Morvane::Template

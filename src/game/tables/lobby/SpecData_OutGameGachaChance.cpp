/*
 * Registers the lobby gacha table; lookup and weight total are in the header.
 */
#include "game/tables/lobby/SpecData_OutGameGachaChance.h"

namespace Morvane::Template {

REGISTER_SPEC_DATA(SpecData_OutGameGachaChance);

} // namespace Morvane::Template

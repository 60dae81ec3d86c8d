/*
 * Registers the captain skin level steps; the header does the lookup.
 */
#include "game/tables/skin/SpecData_CommanderSkinUpgrade.h"

namespace Morvane::Template {

REGISTER_SPEC_DATA(SpecData_CommanderSkinUpgrade);

} // namespace Morvane::Template

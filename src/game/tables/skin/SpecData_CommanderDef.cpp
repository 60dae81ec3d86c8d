/*
 * Registers the captain table, whose single lookup is inline in the header.
 */
#include "game/tables/skin/SpecData_CommanderDef.h"

namespace Morvane::Template {

REGISTER_SPEC_DATA(SpecData_CommanderDef);

} // namespace Morvane::Template

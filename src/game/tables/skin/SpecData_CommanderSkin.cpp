/*
 * Registers the captain skin table; the header keeps its cached shown list.
 */
#include "game/tables/skin/SpecData_CommanderSkin.h"

namespace Morvane::Template {

REGISTER_SPEC_DATA(SpecData_CommanderSkin);

} // namespace Morvane::Template

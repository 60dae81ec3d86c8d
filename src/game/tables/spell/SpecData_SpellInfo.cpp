/*
 * Registers the table that gives spell grades their look and name.
 */
#include "game/tables/spell/SpecData_SpellInfo.h"

namespace Morvane::Template {

REGISTER_SPEC_DATA(SpecData_SpellInfo);

} // namespace Morvane::Template

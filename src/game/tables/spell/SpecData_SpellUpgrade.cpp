/*
 * Registers the table that prices spell level steps by grade.
 */
#include "game/tables/spell/SpecData_SpellUpgrade.h"

namespace Morvane::Template {

REGISTER_SPEC_DATA(SpecData_SpellUpgrade);

} // namespace Morvane::Template

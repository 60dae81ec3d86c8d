/*
 * Registers the spell table; lookups by spell, skill, grade and element are inline.
 */
#include "game/tables/spell/SpecData_Spell.h"

namespace Morvane::Template {

REGISTER_SPEC_DATA(SpecData_Spell);

} // namespace Morvane::Template

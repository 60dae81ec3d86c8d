/*
 * Registers the awakening track table; its level lookups are header code.
 */
#include "game/tables/spell/SpecData_SpellAwakening.h"

namespace Morvane::Template {

REGISTER_SPEC_DATA(SpecData_SpellAwakening);

} // namespace Morvane::Template

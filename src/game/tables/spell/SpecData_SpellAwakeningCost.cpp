/*
 * Registers the awakening price table, looked up by count in the header.
 */
#include "game/tables/spell/SpecData_SpellAwakeningCost.h"

namespace Morvane::Template {

REGISTER_SPEC_DATA(SpecData_SpellAwakeningCost);

} // namespace Morvane::Template

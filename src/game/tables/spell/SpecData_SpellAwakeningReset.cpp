/*
 * Registers the settings table with the currency and cost of an awakening reset.
 */
#include "game/tables/spell/SpecData_SpellAwakeningReset.h"

namespace Morvane::Template {

REGISTER_SPEC_DATA(SpecData_SpellAwakeningReset);

} // namespace Morvane::Template

/*
 * Registers the co-op summon-chance table, which is also usable as an ISpellChanceSpec.
 */
#include "game/tables/ingame/SpecData_InGameSpellChance.h"

namespace Morvane::Template {

REGISTER_SPEC_DATA(SpecData_InGameSpellChance);

} // namespace Morvane::Template

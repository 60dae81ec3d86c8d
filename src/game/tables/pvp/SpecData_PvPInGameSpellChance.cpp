/*
 * Registers the PvP summon-grade weights, which are looked up by summon level.
 */
#include "game/tables/pvp/SpecData_PvPInGameSpellChance.h"

namespace Morvane::Template {

REGISTER_SPEC_DATA(SpecData_PvPInGameSpellChance);

} // namespace Morvane::Template

/*
 * Registers the table of per-grade payouts for selling a spell.
 */
#include "game/tables/spell/SpecData_SpellSellPrice.h"

namespace Morvane::Template {

REGISTER_SPEC_DATA(SpecData_SpellSellPrice);

} // namespace Morvane::Template

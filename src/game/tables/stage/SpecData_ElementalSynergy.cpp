/*
 * Registers the table of damage multipliers per element and debuff pair.
 */
#include "game/tables/stage/SpecData_ElementalSynergy.h"

namespace Morvane::Template {

REGISTER_SPEC_DATA(SpecData_ElementalSynergy);

} // namespace Morvane::Template

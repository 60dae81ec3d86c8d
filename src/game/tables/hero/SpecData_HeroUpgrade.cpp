/*
 * Registers the level price table; its lookups are in the header.
 */
#include "game/tables/hero/SpecData_HeroUpgrade.h"

namespace Morvane::Template {

REGISTER_SPEC_DATA(SpecData_HeroUpgrade);

} // namespace Morvane::Template

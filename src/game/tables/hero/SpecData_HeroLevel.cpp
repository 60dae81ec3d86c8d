/*
 * Registers the hero level table; its lookups are in the header.
 */
#include "game/tables/hero/SpecData_HeroLevel.h"

namespace Morvane::Template {

REGISTER_SPEC_DATA(SpecData_HeroLevel);

} // namespace Morvane::Template

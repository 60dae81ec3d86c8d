/*
 * Registers the hero table, whose lookups are inline in the header.
 */
#include "game/tables/hero/SpecData_HeroDef.h"

namespace Morvane::Template {

REGISTER_SPEC_DATA(SpecData_HeroDef);

} // namespace Morvane::Template

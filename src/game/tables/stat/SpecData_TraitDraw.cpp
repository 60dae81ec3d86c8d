/*
 * Holds just the registration of the draw weight table, whose grade lookup is inline.
 */
#include "game/tables/stat/SpecData_TraitDraw.h"

namespace Morvane::Template {

REGISTER_SPEC_DATA(SpecData_TraitDraw);

} // namespace Morvane::Template

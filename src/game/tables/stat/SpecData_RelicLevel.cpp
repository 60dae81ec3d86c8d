/*
 * Registers the table of costs for raising relics by one level.
 */
#include "game/tables/stat/SpecData_RelicLevel.h"

namespace Morvane::Template {

REGISTER_SPEC_DATA(SpecData_RelicLevel);

} // namespace Morvane::Template

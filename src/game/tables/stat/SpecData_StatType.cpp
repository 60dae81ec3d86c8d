/*
 * Registers the table that tells percentage stat parameters from plain ones.
 */
#include "game/tables/stat/SpecData_StatType.h"

namespace Morvane::Template {

REGISTER_SPEC_DATA(SpecData_StatType);

} // namespace Morvane::Template

/*
 * Registers the relic table, keyed by Idx and by RelicIdx.
 */
#include "game/tables/stat/SpecData_Relic.h"

namespace Morvane::Template {

REGISTER_SPEC_DATA(SpecData_Relic);

} // namespace Morvane::Template

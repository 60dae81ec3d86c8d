/*
 * Holds only the relic table's registration; its lookup is inline in the header.
 */
#include "game/tables/idle/SpecData_IdleRelic.h"

namespace Morvane::Template {

REGISTER_SPEC_DATA(SpecData_IdleRelic);

} // namespace Morvane::Template

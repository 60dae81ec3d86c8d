/*
 * Registers the daily buff table; its weight total is computed in the header.
 */
#include "game/tables/lobby/SpecData_DailyBuff.h"

namespace Morvane::Template {

REGISTER_SPEC_DATA(SpecData_DailyBuff);

} // namespace Morvane::Template

/*
 * Registers the attendance calendar; lookup by day is in the header.
 */
#include "game/tables/lobby/SpecData_AttendanceCheck.h"

namespace Morvane::Template {

REGISTER_SPEC_DATA(SpecData_AttendanceCheck);

} // namespace Morvane::Template

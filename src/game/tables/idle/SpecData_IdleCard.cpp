/*
 * Holds only the idle card table's registration; its lookups are inline in the header.
 */
#include "game/tables/idle/SpecData_IdleCard.h"

namespace Morvane::Template {

REGISTER_SPEC_DATA(SpecData_IdleCard);

} // namespace Morvane::Template

/*
 * Registers the PvP ticket rules, read from the table's first row.
 */
#include "game/tables/pvp/SpecData_PvPTicketDef.h"

namespace Morvane::Template {

REGISTER_SPEC_DATA(SpecData_PvPTicketDef);

} // namespace Morvane::Template

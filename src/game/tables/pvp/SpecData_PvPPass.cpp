/*
 * Registers the PvP pass table; its lookups and sorted list are in the header.
 */
#include "game/tables/pvp/SpecData_PvPPass.h"

namespace Morvane::Template {

REGISTER_SPEC_DATA(SpecData_PvPPass);

} // namespace Morvane::Template

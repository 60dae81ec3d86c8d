/*
 * Registers the lobby content table, with both its lookups in the header.
 */
#include "game/tables/lobby/SpecData_Content.h"

namespace Morvane::Template {

REGISTER_SPEC_DATA(SpecData_Content);

} // namespace Morvane::Template

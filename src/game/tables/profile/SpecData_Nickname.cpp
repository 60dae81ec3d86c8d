/*
 * Registers the players' nickname list, a table without lookups of its own.
 */
#include "game/tables/profile/SpecData_Nickname.h"

namespace Morvane::Template {

REGISTER_SPEC_DATA(SpecData_Nickname);

} // namespace Morvane::Template

/*
 * Registers the skill table; both its lookups are in the header.
 */
#include "game/tables/hero/SpecData_Skill.h"

namespace Morvane::Template {

REGISTER_SPEC_DATA(SpecData_Skill);

} // namespace Morvane::Template

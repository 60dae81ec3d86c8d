/*
 * Registers the table that ties leader relics to their members.
 */
#include "game/tables/stat/SpecData_RelicGroup.h"

namespace Morvane::Template {

REGISTER_SPEC_DATA(SpecData_RelicGroup);

} // namespace Morvane::Template

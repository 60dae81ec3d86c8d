/*
 * Registers the table of words that chat masks; it adds no lookup.
 */
#include "game/tables/profile/SpecData_ChatFilter.h"

namespace Morvane::Template {

REGISTER_SPEC_DATA(SpecData_ChatFilter);

} // namespace Morvane::Template

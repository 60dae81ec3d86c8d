/*
 * Registers the profile decoration table; its lookups and default-title check are in the header.
 */
#include "game/tables/profile/SpecData_UserProfile.h"

namespace Morvane::Template {

REGISTER_SPEC_DATA(SpecData_UserProfile);

} // namespace Morvane::Template

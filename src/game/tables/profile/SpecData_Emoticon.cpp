/*
 * Registers the emoticon table, whose lookup by Id is in the header.
 */
#include "game/tables/profile/SpecData_Emoticon.h"

namespace Morvane::Template {

REGISTER_SPEC_DATA(SpecData_Emoticon);

} // namespace Morvane::Template

/*
 * Registers the table of bot names, which is looked up by Idx.
 */
#include "game/tables/profile/SpecData_BotNickname.h"

namespace Morvane::Template {

REGISTER_SPEC_DATA(SpecData_BotNickname);

} // namespace Morvane::Template

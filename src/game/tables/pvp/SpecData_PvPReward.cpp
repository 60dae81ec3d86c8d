/*
 * Registers the PvP placing rewards, where one placing may have several rows.
 */
#include "game/tables/pvp/SpecData_PvPReward.h"

namespace Morvane::Template {

REGISTER_SPEC_DATA(SpecData_PvPReward);

} // namespace Morvane::Template

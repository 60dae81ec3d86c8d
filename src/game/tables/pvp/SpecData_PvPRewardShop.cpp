/*
 * Registers the PvP shop table; the season and tab filters are in the header.
 */
#include "game/tables/pvp/SpecData_PvPRewardShop.h"

namespace Morvane::Template {

REGISTER_SPEC_DATA(SpecData_PvPRewardShop);

} // namespace Morvane::Template

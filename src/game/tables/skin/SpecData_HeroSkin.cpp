/*
 * Registers the hero skin table, looked up by skin or by hero.
 */
#include "game/tables/skin/SpecData_HeroSkin.h"

namespace Morvane::Template {

REGISTER_SPEC_DATA(SpecData_HeroSkin);

} // namespace Morvane::Template

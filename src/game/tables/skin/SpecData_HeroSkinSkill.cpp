/*
 * Registers the hero skin skill table; its key packing is header code.
 */
#include "game/tables/skin/SpecData_HeroSkinSkill.h"

namespace Morvane::Template {

REGISTER_SPEC_DATA(SpecData_HeroSkinSkill);

} // namespace Morvane::Template

/*
 * Registers the ultimate orb's component; its behaviour is defined inline in the class.
 */
#include "game/battle/skills/impl/NineTailUltimateOrbSkill.h"

#include "engine/scene/ComponentRegistry.h"

namespace Morvane::Template {

REGISTER_COMPONENT(NineTailUltimateOrbSkill);

} // namespace Morvane::Template

/*
 * Registers the orb skill as a component; its behaviour is inline in the header.
 */
#include "game/battle/skills/impl/NineTailHpRatioOrbSkill.h"

#include "engine/scene/ComponentRegistry.h"

namespace Morvane::Template {

REGISTER_COMPONENT(NineTailHpRatioOrbSkill);

} // namespace Morvane::Template

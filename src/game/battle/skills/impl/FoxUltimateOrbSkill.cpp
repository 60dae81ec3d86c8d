/*
 * Registers FoxUltimateOrbSkill as a component; the throw itself is in FoxThrownOrbSkillBase.
 */
#include "game/battle/skills/impl/FoxUltimateOrbSkill.h"

#include "engine/scene/ComponentRegistry.h"

namespace Morvane::Template {

REGISTER_COMPONENT(FoxUltimateOrbSkill);

} // namespace Morvane::Template

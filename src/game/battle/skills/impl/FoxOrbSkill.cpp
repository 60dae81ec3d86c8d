/*
 * Registers FoxOrbSkill as a component; its behaviour comes from the header and
 * FoxHomingOrbSkillBase.
 */
#include "game/battle/skills/impl/FoxOrbSkill.h"

#include "engine/scene/ComponentRegistry.h"

namespace Morvane::Template {

REGISTER_COMPONENT(FoxOrbSkill);

} // namespace Morvane::Template

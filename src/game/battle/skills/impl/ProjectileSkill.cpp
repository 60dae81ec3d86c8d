/*
 * Registers the skill as a component; its behaviour sits in the header.
 */
#include "game/battle/skills/impl/ProjectileSkill.h"

#include "engine/scene/ComponentRegistry.h"

namespace Morvane::Template {

REGISTER_COMPONENT(ProjectileSkill);

} // namespace Morvane::Template

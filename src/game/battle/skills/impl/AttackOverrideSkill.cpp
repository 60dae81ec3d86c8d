/*
 * Registers the component; its empty equip hooks are in the header.
 */
#include "game/battle/skills/impl/AttackOverrideSkill.h"

#include "engine/scene/ComponentRegistry.h"

namespace Morvane::Template {

REGISTER_COMPONENT(AttackOverrideSkill);

} // namespace Morvane::Template

/*
 * Registers the component; its trigger is defined inline in the class.
 */
#include "game/battle/skills/impl/SuperRocketSkill.h"

#include "engine/scene/ComponentRegistry.h"

namespace Morvane::Template {

REGISTER_COMPONENT(SuperRocketSkill);

} // namespace Morvane::Template

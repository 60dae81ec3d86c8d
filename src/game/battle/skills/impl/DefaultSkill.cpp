/*
 * Registers the component; its execute step is empty, so it adds no effect.
 */
#include "game/battle/skills/impl/DefaultSkill.h"

#include "engine/scene/ComponentRegistry.h"

namespace Morvane::Template {

REGISTER_COMPONENT(DefaultSkill);

} // namespace Morvane::Template

/*
 * Registers the receiver as a component; its behaviour is inline in the header.
 */
#include "game/battle/skills/SkillAnimationEndReceiver.h"

#include "engine/scene/ComponentRegistry.h"

namespace Morvane::Template {

REGISTER_COMPONENT(SkillAnimationEndReceiver);

} // namespace Morvane::Template

/*
 * Registers the rectangle mark as a scene component; its base does the work.
 */
#include "game/ui/toolkit/world/FollowingUIClearance.h"

#include "engine/scene/ComponentRegistry.h"

namespace Morvane::Template {

REGISTER_COMPONENT(FollowingUIClearance);

} // namespace Morvane::Template

/*
 * Registers the drone as a component; its overrides are inline in the class.
 */
#include "game/battle/projectiles/MiniDroneProjectile.h"

#include "engine/scene/ComponentRegistry.h"

namespace Morvane::Template {

REGISTER_COMPONENT(MiniDroneProjectile);

} // namespace Morvane::Template

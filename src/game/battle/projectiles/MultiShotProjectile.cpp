/*
 * Registers the fan-out shot as a component, adding no behaviour here.
 */
#include "game/battle/projectiles/MultiShotProjectile.h"

#include "engine/scene/ComponentRegistry.h"

namespace Morvane::Template {

REGISTER_COMPONENT(MultiShotProjectile);

} // namespace Morvane::Template

/*
 * Registers the upgraded flame's component, which adds no behaviour to the base.
 */
#include "game/battle/projectiles/FlameUpgradeProjectile.h"

#include "engine/scene/ComponentRegistry.h"

namespace Morvane::Template {

REGISTER_COMPONENT(FlameUpgradeProjectile);

} // namespace Morvane::Template

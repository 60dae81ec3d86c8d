/*
 * Registers a component whose setup and update do nothing.
 */
#include "game/battle/projectiles/BurnExplosionProjectile.h"

#include "engine/scene/ComponentRegistry.h"

namespace Morvane::Template {

REGISTER_COMPONENT(BurnExplosionProjectile);

} // namespace Morvane::Template

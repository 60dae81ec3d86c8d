/*
 * Registers the orb as a component; its overrides are inline in the class.
 */
#include "game/battle/projectiles/MagicOrbProjectile.h"

#include "engine/scene/ComponentRegistry.h"

namespace Morvane::Template {

REGISTER_COMPONENT(MagicOrbProjectile);

} // namespace Morvane::Template

/*
 * Registers the component; its behaviour is inline in the class.
 */
#include "game/battle/projectiles/TornadoProjectile.h"

#include "engine/scene/ComponentRegistry.h"

namespace Morvane::Template {

REGISTER_COMPONENT(TornadoProjectile);

} // namespace Morvane::Template

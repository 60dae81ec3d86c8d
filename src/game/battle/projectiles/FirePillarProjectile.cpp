/*
 * Registers the pillar's component; its behaviour sits inline in the header.
 */
#include "game/battle/projectiles/FirePillarProjectile.h"

#include "engine/scene/ComponentRegistry.h"

namespace Morvane::Template {

REGISTER_COMPONENT(FirePillarProjectile);

} // namespace Morvane::Template

/*
 * Places a motionless bomb with its collider off and starts its single strike only where the
 * projectile is local.
 */
#include "game/battle/projectiles/BombardmentProjectile.h"

#include "engine/scene/ComponentRegistry.h"

namespace Morvane::Template {

REGISTER_COMPONENT(BombardmentProjectile);

void BombardmentProjectile::OnSetup(glm::vec3, const DamageInfo&)
{
    _direction = glm::vec3(0.0f);
    DeactivateCollider();
    if (IsLocal())
        StrikeOnceAsync(SetupGeneration()).Forget();
}

} // namespace Morvane::Template

#pragma once

#include "game/battle/projectiles/ProjectileController.h"

namespace Morvane::Template {

/// A stationary hit area at its spawn point, unturned, ending by life time or hit limit.
class BurnExplosionProjectile final : public ProjectileController {
public:
    FIELDS(BurnExplosionProjectile)

protected:
    void OnSetup(glm::vec3 direction, const DamageInfo& damageInfo) override { }
    void OnProjectileUpdate() override { }
};

} // namespace Morvane::Template

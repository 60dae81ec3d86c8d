#pragma once

#include "game/battle/projectiles/ProjectileController.h"

namespace Morvane::Template {

/// A basic shot that the hero's attack fans out into more, `SpreadAngle` degrees apart; it flies as the base does.
class MultiShotProjectile final : public ProjectileController {
public:
    FIELDS(MultiShotProjectile, _extraProjectileCount, _spreadAngle)

    int ExtraProjectileCount() const noexcept { return _extraProjectileCount; }
    float SpreadAngle() const noexcept { return _spreadAngle; }

private:
    int32_t _extraProjectileCount = 0;
    float _spreadAngle = 15.0f; // degrees
};

} // namespace Morvane::Template

#pragma once

#include "game/battle/projectiles/ProjectileController.h"

#include <cstdint>

namespace Morvane::Template {

/// The coin shot: every hit of a local shot may grant its player coins, shown at the owner. Values: 0 chance in
/// percent, 1 coins (truncated); without both it grants nothing.
class CoinShotProjectile final : public ProjectileController {
public:
    FIELDS(CoinShotProjectile)

protected:
    void OnSetup(glm::vec3 direction, const DamageInfo& damageInfo) override;
    void OnHit(Engine::Collider2D& collider) override;

private:
    float _triggerChance = 0.0f; // 0 to 1
    int32_t _coinAmount = 0;
};

} // namespace Morvane::Template

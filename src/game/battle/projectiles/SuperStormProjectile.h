#pragma once

#include "game/battle/projectiles/ProjectileController.h"

namespace Morvane::Template {

/// A short strike window that lowers the defence of what it hits for good. Value 2 is the reduction.
class SuperStormProjectile final : public ProjectileController {
public:
    FIELDS(SuperStormProjectile, _burstWindow)

protected:
    void OnSetup(glm::vec3 direction, const DamageInfo& damageInfo) override;
    void OnProjectileUpdate() override { }
    void OnHit(Engine::Collider2D& collider) override;
    void OnHitLimitReached() override { DeactivateCollider(); }

private:
    Engine::Task<> CloseWindowAsync(float seconds, int32_t generation);

    float _burstWindow = 0.3f; // seconds of game time
};

} // namespace Morvane::Template

#pragma once

#include "game/battle/projectiles/ProjectileController.h"

namespace Morvane::Template {

/// The fireball a dragon's shadow drops: it strikes once where it lands with the request's damage, then burns its
/// spot, striking every `_tickInterval` with the burn damage until its time is up. Only a local fireball with both
/// values strikes. Values: 0 seconds of burning, 1 burn damage per strike.
class FireballProjectile final : public ProjectileController {
public:
    FIELDS(FireballProjectile, _tickInterval)

protected:
    void OnSetup(glm::vec3 direction, const DamageInfo& damageInfo) override;
    void OnProjectileUpdate() override { }

private:
    Engine::Task<> BurnLoopAsync(int32_t generation);
    Engine::Task<bool> StrikeOnceAsync(int32_t generation) { return PulseAsync(generation); }

    float _tickInterval = 0.5f; // seconds of game time
    float _duration = 0.0f;
    float _dotDamage = 0.0f;
};

} // namespace Morvane::Template

#pragma once

#include "game/battle/projectiles/ProjectileController.h"

namespace Morvane::Template {

/// A blizzard over its spot: after a short wait it alternates on and off phases of `_tickInterval` for `_duration`,
/// each on phase able to hit every enemy once, then completes. Mirrors run the same phases, so their hits show alike.
class BlizzardProjectile final : public ProjectileController {
public:
    FIELDS(BlizzardProjectile, _spawnEffectType, _duration, _tickInterval, _initialDelay)

protected:
    void OnSetup(glm::vec3 direction, const DamageInfo& damageInfo) override;
    void OnProjectileUpdate() override { }
    void OnHitLimitReached() override { }
    void OnCompleted() override { DeactivateCollider(); }

private:
    void TrySpawnSpawnEffect();
    Engine::Task<> TickLoopAsync(int32_t generation);

    EEffectType _spawnEffectType = EEffectType::None;
    float _duration = 3.0f; // seconds of game time
    float _tickInterval = 0.2f;
    float _initialDelay = 0.5f;
};

} // namespace Morvane::Template

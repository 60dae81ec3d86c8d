#pragma once

#include "game/battle/projectiles/ProjectileController.h"

#include <cstdint>

namespace Morvane::Template {

/// A standing blast: with one tick its collider is simply on for its life; with several, a local blast strikes
/// `_tickCount` times, `_tickInterval` apart, and reaching the hit limit only ends the current strike.
class ExplosionProjectile final : public ProjectileController {
public:
    FIELDS(ExplosionProjectile, _tickCount, _tickInterval)

protected:
    void OnSetup(glm::vec3 direction, const DamageInfo& damageInfo) override;
    void OnProjectileUpdate() override { }
    void OnHitLimitReached() override;
    void OnCompleted() override { _isTicking = false; }

private:
    Engine::Task<> TickLoopAsync(int32_t generation);

    int32_t _tickCount = 1;
    float _tickInterval = 0.1f; // seconds of game time
    bool _isTicking = false;
};

} // namespace Morvane::Template

/*
 * Turns a local blast with two or more ticks into a detached loop of collider pulses; with fewer
 * ticks, a non-local copy or no positive interval, setup leaves the collider as it is.
 */
#include "game/battle/projectiles/ExplosionProjectile.h"

#include "engine/scene/ComponentRegistry.h"

namespace Morvane::Template {

REGISTER_COMPONENT(ExplosionProjectile);

void ExplosionProjectile::OnSetup(glm::vec3, const DamageInfo&)
{
    _isTicking = false;
    if (!IsLocal() || _tickCount < 2 || _tickInterval <= 0.0f)
        return;
    DeactivateCollider();
    _isTicking = true;
    TickLoopAsync(SetupGeneration()).Forget();
}

Engine::Task<> ExplosionProjectile::TickLoopAsync(int32_t generation)
{
    for (int32_t i = 0; i < _tickCount; ++i) {
        // The first pulse needs no wait: 3 ticks take two waits, not three.
        if (i > 0) {
            if (!co_await WaitGameTimeAsync(_tickInterval, generation))
                co_return;
        }
        if (!co_await PulseAsync(generation))
            co_return;
    }
}

void ExplosionProjectile::OnHitLimitReached()
{
    // Completing here would cut off the pulses still to come.
    if (_isTicking)
        DeactivateCollider();
    else
        ProjectileController::OnHitLimitReached();
}

} // namespace Morvane::Template

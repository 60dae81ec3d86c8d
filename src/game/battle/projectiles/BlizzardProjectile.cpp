/*
 * Runs a stationary area that switches its collider on and off until its duration is used up.
 * Setup starts one coroutine tied to the current setup generation, and a wait that returns false
 * ends it without completing the projectile.
 */
#include "game/battle/projectiles/BlizzardProjectile.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "game/core/channels/EffectEventChannel.h"

namespace Morvane::Template {

REGISTER_COMPONENT(BlizzardProjectile);

void BlizzardProjectile::OnSetup(glm::vec3, const DamageInfo&)
{
    _direction = glm::vec3(0.0f);
    TrySpawnSpawnEffect();
    DeactivateCollider();
    TickLoopAsync(SetupGeneration()).Forget();
}

void BlizzardProjectile::TrySpawnSpawnEffect()
{
    if (_spawnEffectType != EEffectType::None)
        if (const auto& effects = EffectChannel())
            effects->SpawnEffect(_spawnEffectType, GetNode().Position(), {});
}

Engine::Task<> BlizzardProjectile::TickLoopAsync(int32_t generation)
{
    if (_initialDelay > 0.0f) {
        if (!co_await WaitGameTimeAsync(_initialDelay, generation))
            co_return;
    }
    // Elapsed time is a sum of the intervals, in single precision.
    float elapsed = 0.0f;
    // With a duration of 1 and an interval of 0.25, the collider is on from 0 to 0.25 and from 0.5
    // to 0.75. An interval of zero skips the loop, which could otherwise never advance.
    while (_duration > elapsed && _tickInterval > 0.0f) {
        ResetColliderHitCount();
        ActivateCollider();
        if (!co_await WaitGameTimeAsync(_tickInterval, generation))
            co_return;
        elapsed += _tickInterval;
        // If time runs out in an on phase, no off phase follows; OnCompleted switches the collider
        // off.
        if (elapsed >= _duration)
            break;
        DeactivateCollider();
        if (!co_await WaitGameTimeAsync(_tickInterval, generation))
            co_return;
        elapsed += _tickInterval;
    }
    Complete();
}

} // namespace Morvane::Template

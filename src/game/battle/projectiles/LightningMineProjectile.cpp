/*
 * Runs the local mine as one coroutine started at setup: each round waits a tick, then switches
 * the collider off for a frame and on again. The generation taken at setup ties that coroutine to
 * one flight, so a reused mine is neither pulsed nor completed by an older one.
 */
#include "game/battle/projectiles/LightningMineProjectile.h"

#include "engine/base/Waits.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/core/util/GameSpeedHelper.h"

namespace Morvane::Template {

REGISTER_COMPONENT(LightningMineProjectile);

void LightningMineProjectile::OnSetup(glm::vec3 direction, const DamageInfo& damageInfo)
{
    DeactivateCollider();
    if (!_isLocal)
        return;
    const bool given = _values && _values->size() >= 2;
    PulseAsync(given ? (*_values)[0] : 999.0f, given ? (*_values)[1] : 1.0f, SetupGeneration()).Forget();
}

Engine::Task<> LightningMineProjectile::PulseAsync(float duration, float tick, int32_t generation)
{
    // Every wait lapses once a later flight of this pooled mine has begun.
    float elapsed = 0.0f;
    // With duration 2.5 and tick 1 it pulses at about 1, 2 and 3 s: the last tick is waited out in
    // full.
    while (elapsed < duration) {
        co_await GameSpeedHelper::DelayGameTime(tick, DestroyToken());
        elapsed += tick;
        if (!_isActive || generation != SetupGeneration())
            co_return;
        ResetColliderHitCount();
        DeactivateCollider();
        co_await Engine::NextFrame(DestroyToken()); // the physics step in between drops the old contacts
        if (!_isActive || generation != SetupGeneration())
            co_return;
        ActivateCollider();
    }
    if (generation == SetupGeneration())
        Complete();
}

} // namespace Morvane::Template

/*
 * Setup records the burst's offset from its owner's node, and each update reapplies it while that
 * node is active. TickLoopAsync does the hitting: after every full interval a local burst opens
 * its collider for one overlap check and closes it again. The same loop completes the flight, so
 * duration and interval must be set before it starts.
 */
#include "game/battle/projectiles/SodaBurstProjectile.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "game/battle/units/common/IUnit.h"
#include "game/core/util/GameSpeedHelper.h"

namespace Morvane::Template {

REGISTER_COMPONENT(SodaBurstProjectile);

void SodaBurstProjectile::OnSetup(glm::vec3, const DamageInfo& damageInfo)
{
    _direction = glm::vec3(0.0f);
    _followTarget = damageInfo.Owner ? damageInfo.Owner->GetTransform() : Engine::Ref<Engine::Node>();
    _followOffset = _followTarget ? GetNode().Position() - _followTarget->Position() : glm::vec3(0.0f);
    if (_values && _values->size() >= 2) {
        _duration = (*_values)[0];
        _tickInterval = (*_values)[1];
    } else {
        _duration = _lifeTime;
        _tickInterval = 1.0f;
    }
    _lifeTime = 0.0f; // the ticks end the burst, on this flight and the next
    DeactivateCollider();
    TickLoopAsync(SetupGeneration()).Forget();
}

void SodaBurstProjectile::OnProjectileUpdate()
{
    if (_followTarget && _followTarget->IsActiveInHierarchy())
        GetNode().SetPosition(_followTarget->Position() + _followOffset);
}

Engine::Task<> SodaBurstProjectile::TickLoopAsync(int32_t generation)
{
    float elapsed = 0.0f;
    // Waiting comes before hitting. With 3 s and a 1 s tick, hits land at 1, 2 and 3 s; with 2.5 s
    // the third wait passes the end, and the burst completes after two. An interval of zero or
    // less completes at once instead of looping forever.
    while (_duration > elapsed && _tickInterval > 0.0f) {
        if (!co_await WaitGameTimeAsync(_tickInterval, generation))
            co_return;
        elapsed += _tickInterval;
        if (elapsed > _duration)
            break;
        if (!IsLocal())
            continue;
        ResetColliderHitCount();
        ResetHitFeedbackTriggers();
        ActivateCollider();
        DetectColliderOverlapHits();
        // The hits just dealt may have ended this flight, and the collider would then no longer be
        // this loop's to switch.
        if (!IsFlight(generation))
            co_return;
        DeactivateCollider();
    }
    if (IsFlight(generation))
        Complete();
}

} // namespace Morvane::Template

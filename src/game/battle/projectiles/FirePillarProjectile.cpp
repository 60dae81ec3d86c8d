#include "game/battle/projectiles/FirePillarProjectile.h"

#include "engine/base/Waits.h"
#include "engine/scene/ComponentRegistry.h"

namespace Morvane::Template {

REGISTER_COMPONENT(FirePillarProjectile);

void FirePillarProjectile::OnSetup(glm::vec3, const DamageInfo&)
{
    _direction = glm::vec3(0.0f);
    if (_isLocal) {
        _duration = ValueAt(0);
        _tickInterval = ValueAt(1);
    } else {
        _duration = _lifeTime;
        _tickInterval = 1.0f;
    }
    DeactivateCollider();
    if (_isLocal)
        TickLoopAsync(_duration, _tickInterval, SetupGeneration()).Forget();
}

Engine::Task<> FirePillarProjectile::TickLoopAsync(float duration, float tickInterval, int32_t generation)
{
    // Every wait lapses once a later raising of this pooled pillar has begun.
    float elapsed = 0.0f;
    while (elapsed < duration && tickInterval > 0.0f) {
        if (!co_await WaitGameTimeAsync(tickInterval, generation))
            co_return;
        elapsed += tickInterval;
        if (elapsed > duration)
            break;
        ResetHitFeedbackTriggers();
        if (!co_await PulseAsync(generation))
            co_return;
    }
    if (generation == SetupGeneration())
        Complete();
}

} // namespace Morvane::Template

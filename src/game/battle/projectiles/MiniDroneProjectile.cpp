#include "game/battle/projectiles/MiniDroneProjectile.h"

#include "engine/scene/ComponentRegistry.h"

namespace Morvane::Template {

REGISTER_COMPONENT(MiniDroneProjectile);

void MiniDroneProjectile::OnSetup(glm::vec3, const DamageInfo&)
{
    _direction = glm::vec3(0.0f);
    if (IsLocal()) {
        _duration = ValueAt(0);
        _tickInterval = ValueAt(1);
    } else {
        _duration = _lifeTime;
        _tickInterval = 1.0f;
    }
    DeactivateCollider();
    if (IsLocal())
        TickLoopAsync(SetupGeneration()).Forget();
}

Engine::Task<> MiniDroneProjectile::TickLoopAsync(int32_t generation)
{
    float elapsed = 0.0f;
    while (elapsed < _duration && _tickInterval > 0.0f) {
        if (!co_await WaitGameTimeAsync(_tickInterval, generation))
            co_return;
        elapsed += _tickInterval;
        if (elapsed > _duration)
            break;
        if (!co_await PulseAsync(generation))
            co_return;
    }
    if (IsFlight(generation))
        Complete();
}

} // namespace Morvane::Template

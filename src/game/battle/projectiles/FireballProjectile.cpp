/*
 * Runs a local fireball as one detached task: a strike with the setup damage, a switch to the burn
 * damage, then timed strikes until the burn time is used up and it completes.
 */
#include "game/battle/projectiles/FireballProjectile.h"

#include "engine/base/Rounding.h"
#include "engine/scene/ComponentRegistry.h"

namespace Morvane::Template {

REGISTER_COMPONENT(FireballProjectile);

void FireballProjectile::OnSetup(glm::vec3, const DamageInfo&)
{
    _direction = glm::vec3(0.0f);
    DeactivateCollider();
    if (!IsLocal() || !_values || _values->size() < 2)
        return;
    _duration = (*_values)[0];
    _dotDamage = (*_values)[1];
    BurnLoopAsync(SetupGeneration()).Forget();
}

Engine::Task<> FireballProjectile::BurnLoopAsync(int32_t generation)
{
    if (!co_await StrikeOnceAsync(generation))
        co_return;
    DamageInfo burn = GetDamageInfo();
    burn.Damage = Engine::TruncateToInt<int64_t>(_dotDamage);
    SetDamageInfo(burn);
    float elapsed = 0.0f;
    // Tested before the wait, so 1.2 s at 0.5 s gives three burn strikes; elapsed counts only the
    // intervals.
    while (elapsed < _duration && _tickInterval > 0.0f) {
        if (!co_await WaitGameTimeAsync(_tickInterval, generation))
            co_return;
        elapsed += _tickInterval;
        if (!co_await StrikeOnceAsync(generation))
            co_return;
    }
    Complete();
}

} // namespace Morvane::Template

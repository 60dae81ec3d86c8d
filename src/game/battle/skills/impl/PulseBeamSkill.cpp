/*
 * Fires either a whole volley at once within the trigger call or a coroutine train that waits
 * between shots. Both paths end in FireFrom, which builds a fresh request per pulse and aims it at
 * the target from the spawn point taken at trigger time, so a hero who moves on does not move the
 * muzzle.
 */
#include "game/battle/skills/impl/PulseBeamSkill.h"

#include "engine/base/Rounding.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/battle/projectiles/ProjectileManager.h"
#include "game/core/util/GameSpeedHelper.h"

#include <algorithm>

namespace Morvane::Template {

REGISTER_COMPONENT(PulseBeamSkill);

int PulseBeamSkill::ProjectileCount() const
{
    const int shots = Engine::TruncateToInt(GetSkillLevelValue(1));
    // The level value is cut, not rounded: 2.9 gives 2 pulses, and 0 or a negative value still
    // gives one.
    return shots < 2 ? 1 : shots;
}

void PulseBeamSkill::OnTriggerExecute(const Engine::Ref<IEnemy>& target)
{
    if (!target)
        return;
    const glm::vec3 spawn = OwnerPosition();
    // With nothing to wait for, no coroutine or token is needed; a single pulse makes the interval
    // irrelevant.
    if (_initialDelay <= 0.0f && (_shotInterval <= 0.0f || ProjectileCount() < 2)) {
        for (int i = 0; i < ProjectileCount(); ++i)
            FireFrom(target, spawn);
        return;
    }
    if (_cts)
        FireTrainAsync(target, spawn, _cts->Token()).Forget();
}

Engine::Task<> PulseBeamSkill::FireTrainAsync(
    Engine::Ref<IEnemy> target, glm::vec3 spawn, Engine::CancellationToken token)
{
    if (_initialDelay > 0.0f)
        co_await GameSpeedHelper::DelayGameTime(_initialDelay, token);
    const int count = ProjectileCount();
    for (int i = 0; i < count; ++i) {
        // Checked before each pulse, since the target may go away during a wait.
        if (!target)
            co_return;
        FireFrom(target, spawn);
        if (i + 1 < count && _shotInterval > 0.0f)
            co_await GameSpeedHelper::DelayGameTime(_shotInterval, token);
    }
}

void PulseBeamSkill::FireFrom(const Engine::Ref<IEnemy>& target, glm::vec3 spawn) const
{
    if (!target || !Projectiles())
        return;
    ProjectileRequest request = CreateProjectileRequest(DamageOfValue(2));
    request.SpawnPosition = spawn;
    Projectiles()->FireAtTarget(request, target);
}

} // namespace Morvane::Template

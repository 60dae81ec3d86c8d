/*
 * Slams once per trigger after a delay, and a second time when another roll succeeds. Both slams
 * share the activation's cancellation token, so OnDeactivate cancels those still waiting.
 */
#include "game/battle/skills/impl/GroundSlamPunchSkill.h"

#include "engine/base/Random.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/battle/projectiles/ProjectileManager.h"
#include "game/core/util/GameSpeedHelper.h"

namespace Morvane::Template {

REGISTER_COMPONENT(GroundSlamPunchSkill);

void GroundSlamPunchSkill::OnActivate()
{
    ChanceStrikeSkillBase::OnActivate();
    _secondSlamChance = GetSkillLevelValue(2) / 100.0f;
    // Slams left from an earlier activation are cancelled before the new source replaces theirs.
    if (_cts)
        _cts->Cancel();
    _cts.emplace();
}

void GroundSlamPunchSkill::OnDeactivate()
{
    if (_cts)
        _cts->Cancel();
    _cts.reset();
}

void GroundSlamPunchSkill::OnTriggerExecute(const Engine::Ref<IEnemy>& target)
{
    if (!target || !_cts)
        return;
    SlamAsync(_spawnDelay, _cts->Token()).Forget();
    // Both waits start now, so with the default times the slams land at 0.3 and 0.55 seconds. A
    // chance of 0 skips the roll.
    if (_secondSlamChance > 0.0f && Engine::Random::Shared().Value() < _secondSlamChance)
        SlamAsync(_spawnDelay + _extraSpawnInterval, _cts->Token()).Forget();
}

Engine::Task<> GroundSlamPunchSkill::SlamAsync(float delay, Engine::CancellationToken token)
{
    if (delay > 0.0f)
        co_await GameSpeedHelper::DelayGameTime(delay, token);
    // Looked up after the wait, so the manager is the one present when the slam fires.
    if (ProjectileManager* launcher = Projectiles())
        launcher->Fire(CreateProjectileRequest(SkillDamage(DamageRate())));
}

} // namespace Morvane::Template

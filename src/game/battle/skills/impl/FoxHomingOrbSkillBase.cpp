/*
 * Turns a successful trigger into one orb shot, either at once or after a wait in game time.
 * OnActivate renews the cancellation source whose token the waiting shots carry, and OnDeactivate
 * cancels it. Both paths end in Shoot, which fills the request from the derived skill's hooks.
 */
#include "game/battle/skills/impl/FoxHomingOrbSkillBase.h"

#include "game/battle/projectiles/ProjectileManager.h"
#include "game/battle/skills/impl/FoxOrbShot.h"
#include "game/battle/skills/services/SkillCancellation.h"
#include "game/core/util/GameSpeedHelper.h"

namespace Morvane::Template {

void FoxHomingOrbSkillBase::OnActivate()
{
    SkillCancellation::Renew(_cts);
    OnOrbActivate();
}

void FoxHomingOrbSkillBase::OnDeactivate()
{
    SkillCancellation::Cancel(_cts);
}

void FoxHomingOrbSkillBase::OnTriggerExecute(const Engine::Ref<IEnemy>& target)
{
    // PrepareShot is asked only when there is a target, so a trigger without one does not ready a
    // shot.
    if (!target || !PrepareShot())
        return;
    const float delay = ShotDelay();
    if (delay <= 0.0f)
        Shoot(target);
    else if (_cts)
        ShootAfterAsync(target, delay, _cts->Token()).Forget();
}

Engine::Task<> FoxHomingOrbSkillBase::ShootAfterAsync(
    Engine::Ref<IEnemy> target, float delay, Engine::CancellationToken token)
{
    co_await GameSpeedHelper::DelayGameTime(delay, token);
    Shoot(target);
}

void FoxHomingOrbSkillBase::Shoot(const Engine::Ref<IEnemy>& target)
{
    // Checked at the shot, not the trigger, because the enemy may fall during the delay.
    if (!FoxOrbShot::IsStanding(target) || !Projectiles())
        return;
    ProjectileRequest request = CreateProjectileRequest(SkillDamage(ShotDamageRate()));
    request.DebuffInfo = GetDebuffInfo();
    request.ExtraFlag = true;
    request.ExtraValue = ShotElement();
    Projectiles()->FireAtTarget(request, target);
}

} // namespace Morvane::Template

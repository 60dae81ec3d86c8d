/*
 * Holds the trigger chance and cancellation source of chance-based shots and builds the projectile
 * request that derived skills fire.
 */
#include "game/battle/skills/impl/ProbabilityShotSkillBase.h"

#include "game/battle/projectiles/ProjectileManager.h"
#include "game/battle/skills/impl/FoxOrbShot.h"
#include "game/battle/skills/services/SkillCancellation.h"

namespace Morvane::Template {

void ProbabilityShotSkillBase::OnActivate()
{
    _triggerChance = GetSkillLevelValue(0) / 100.0f;
    SkillCancellation::Renew(_cts);
    // Called last, so a derived skill's setup finds the chance read and a fresh source in place.
    OnShotActivate();
}

void ProbabilityShotSkillBase::OnDeactivate()
{
    CancelFire();
}

void ProbabilityShotSkillBase::CancelFire()
{
    SkillCancellation::Cancel(_cts);
}

void ProbabilityShotSkillBase::FireAt(
    const Engine::Ref<IEnemy>& target, int64_t damage, const DebuffInfo* debuff, int maxHitCount) const
{
    // Without a target or a projectile manager the shot is dropped silently.
    if (!target || !Projectiles())
        return;
    ProjectileRequest request = CreateProjectileRequest(damage);
    // With no debuff given, the request keeps whatever CreateProjectileRequest put there.
    if (debuff)
        request.DebuffInfo = *debuff;
    request.MaxHitCount = maxHitCount;
    Projectiles()->FireAtTarget(request, target);
}

bool ProbabilityShotSkillBase::IsValid(const Engine::Ref<IEnemy>& target)
{
    return FoxOrbShot::IsStanding(target);
}

} // namespace Morvane::Template

/*
 * On a trigger, looks for the enemy with the highest HP in the owner's range and fires one
 * projectile at it, whichever enemy was attacked. The cloud's duration is read once at activation,
 * while range and damage are read at each trigger.
 */
#include "game/battle/skills/impl/StormCloudSkill.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/battle/projectiles/ProjectileManager.h"
#include "game/battle/units/enemies/IEnemy.h"

#include <memory>

namespace Morvane::Template {

REGISTER_COMPONENT(StormCloudSkill);

void StormCloudSkill::OnActivate()
{
    ChanceStrikeSkillBase::OnActivate();
    _cloudSeconds = GetSkillLevelValue(2);
    _enemies.reserve(32);
}

void StormCloudSkill::OnTriggerExecute(const Engine::Ref<IEnemy>&)
{
    if (!Projectiles())
        return;
    const float range = _context.GetOwnerAttackRange();
    const Engine::Ref<IEnemy> sturdiest = HighestHpEnemyInRange(range, _enemies);
    // The member is only a reusable buffer; clearing it drops the enemy references but keeps the
    // reserved capacity.
    _enemies.clear();
    if (!sturdiest)
        return;
    ProjectileRequest request = CreateProjectileRequest(SkillDamage(DamageRate()));
    // The order matters to the reader of the values: seconds first, then range.
    request.Values = std::make_shared<const std::vector<float>>(std::vector<float> { _cloudSeconds, range });
    Projectiles()->FireAtTarget(request, sturdiest);
}

} // namespace Morvane::Template

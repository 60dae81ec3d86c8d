/*
 * Answers each trigger with one projectile spawned at the target; without a target or a projectile
 * manager the trigger does nothing.
 */
#include "game/battle/skills/impl/StickyTrapSkill.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/battle/projectiles/ProjectileManager.h"

namespace Morvane::Template {

REGISTER_COMPONENT(StickyTrapSkill);

void StickyTrapSkill::OnTriggerExecute(const Engine::Ref<IEnemy>& target)
{
    if (!target || !Projectiles())
        return;
    // A value of 150 becomes a rate of 1.5.
    Projectiles()->SpawnAtTarget(CreateProjectileRequest(SkillDamage(GetSkillLevelValue(0) / 100.0f)), target);
}

} // namespace Morvane::Template

/*
 * Fires the skill's projectile at the attacked enemy once the trigger succeeds; with no target or
 * no projectile manager the trigger does nothing.
 */
#include "game/battle/skills/impl/FlameSwardSkill.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/battle/projectiles/ProjectileManager.h"

namespace Morvane::Template {

REGISTER_COMPONENT(FlameSwardSkill);

void FlameSwardSkill::OnTriggerExecute(const Engine::Ref<IEnemy>& target)
{
    if (!target || !Projectiles())
        return;
    Projectiles()->FireAtTarget(CreateProjectileRequest(SkillDamage(GetSkillLevelValue(1) / 100.0f)), target);
}

} // namespace Morvane::Template

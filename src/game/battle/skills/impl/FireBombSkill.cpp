/*
 * Fires a single projectile at the target with damage worked out at the cast; without a target or
 * a projectile manager it does nothing.
 */
#include "game/battle/skills/impl/FireBombSkill.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/battle/projectiles/ProjectileManager.h"

namespace Morvane::Template {

REGISTER_COMPONENT(FireBombSkill);

void FireBombSkill::OnExecute(const Engine::Ref<IEnemy>& target)
{
    if (!target || !Projectiles())
        return;
    Projectiles()->FireAtTarget(CreateProjectileRequest(SkillDamage(GetSkillLevelValue(0) / 100.0f)), target);
}

} // namespace Morvane::Template

/*
 * Builds one projectile request per execution, turns value 1 from percent into a rate (150 gives
 * 1.5), and attaches the subclass's debuff before firing.
 */
#include "game/battle/skills/families/DebuffShotSkill.h"

#include "game/battle/projectiles/ProjectileManager.h"

namespace Morvane::Template {

void DebuffShotSkill::OnExecute(const Engine::Ref<IEnemy>& target)
{
    if (!target || !Projectiles())
        return;
    ProjectileRequest request = CreateProjectileRequest(SkillDamage(GetSkillLevelValue(1) / 100.0f));
    request.DebuffInfo = GetDebuffInfo();
    Projectiles()->FireAtTarget(request, target);
}

} // namespace Morvane::Template

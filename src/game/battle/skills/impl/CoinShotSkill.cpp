/*
 * Fires one projectile at the target with a damage rate of 1 and hands it the skill's effective
 * values. Without a target or a projectile manager nothing is fired.
 */
#include "game/battle/skills/impl/CoinShotSkill.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/battle/projectiles/ProjectileManager.h"

namespace Morvane::Template {

REGISTER_COMPONENT(CoinShotSkill);

void CoinShotSkill::OnExecute(const Engine::Ref<IEnemy>& target)
{
    if (!target || !Projectiles())
        return;
    ProjectileRequest request = CreateProjectileRequest(SkillDamage(1.0f));
    request.Values = EffectiveSkillValues();
    Projectiles()->FireAtTarget(request, target);
}

} // namespace Morvane::Template

#include "game/battle/skills/impl/StunSkill.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/battle/projectiles/ProjectileManager.h"

namespace Morvane::Template {

REGISTER_COMPONENT(StunSkill);

DebuffInfo StunSkill::GetDebuffInfo() const
{
    return DebuffInfo::Single(EDebuffType::Stun, _context.ApplyStunDurationRelic(GetSkillLevelValue(0)));
}

void StunSkill::OnExecute(const Engine::Ref<IEnemy>& target)
{
    if (!target || !Projectiles())
        return;
    ProjectileRequest request = CreateProjectileRequest(SkillDamage(GetSkillLevelValue(1) / 100.0f));
    request.DebuffInfo = GetDebuffInfo();
    Projectiles()->FireAtTarget(request, target);
}

} // namespace Morvane::Template

#include "game/battle/skills/impl/ArmorBreakSkill.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/battle/projectiles/ProjectileManager.h"

namespace Morvane::Template {

REGISTER_COMPONENT(ArmorBreakSkill);

DebuffInfo ArmorBreakSkill::GetDebuffInfo() const
{
    return DebuffInfo::PermanentDefenseDown(GetSkillLevelValue(0));
}

void ArmorBreakSkill::OnExecute(const Engine::Ref<IEnemy>& target)
{
    if (!target || !Projectiles())
        return;
    ProjectileRequest request = CreateProjectileRequest(SkillDamage(GetSkillLevelValue(1) / 100.0f));
    request.DebuffInfo = GetDebuffInfo();
    Projectiles()->FireAtTarget(request, target);
}

} // namespace Morvane::Template

/*
 * Each execution sends off one projectile that starts where the target stands at that moment and
 * carries a timed defence-down debuff. Damage and debuff are both read from the level values when
 * the skill executes.
 */
#include "game/battle/skills/impl/BlizzardSkill.h"

#include "engine/base/Rounding.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "game/battle/projectiles/ProjectileManager.h"
#include "game/battle/units/enemies/IEnemy.h"

namespace Morvane::Template {

REGISTER_COMPONENT(BlizzardSkill);

void BlizzardSkill::OnActivate()
{
    PreloadProjectile();
}

DebuffInfo BlizzardSkill::GetDebuffInfo() const
{
    return DebuffInfo::Single(EDebuffType::DefenseDownTimed, GetSkillLevelValue(1), GetSkillLevelValue(2));
}

void BlizzardSkill::OnExecute(const Engine::Ref<IEnemy>& target)
{
    if (!target || !Projectiles())
        return;
    ProjectileRequest request = CreateProjectileRequest(SkillDamage(GetSkillLevelValue(0) / 100.0f));
    request.SpawnPosition = target->GetTransform()->Position();
    request.Direction = glm::vec3(0.0f);
    // A level with fewer than four values leaves the count at 0. The fraction is cut, so 5.9
    // becomes 5.
    request.MaxHitCount = SkillLevelValueLength() >= 4 ? Engine::TruncateToInt(GetSkillLevelValue(3)) : 0;
    request.DebuffInfo = GetDebuffInfo();
    Projectiles()->Fire(request);
}

} // namespace Morvane::Template

/*
 * On each execution, spawns one stunning projectile at the enemy nearest to the owner, ignoring
 * the target it is handed. Without an enemy service, a projectile manager or an enemy in the lane
 * filter, the execution ends with no effect.
 */
#include "game/battle/skills/impl/SuperStormSkill.h"

#include "engine/base/Rounding.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "game/battle/projectiles/ProjectileManager.h"
#include "game/battle/units/enemies/IEnemy.h"
#include "game/battle/units/enemies/IEnemyService.h"
#include "game/core/util/GameSpeedHelper.h"

namespace Morvane::Template {

REGISTER_COMPONENT(SuperStormSkill);

DebuffInfo SuperStormSkill::GetDebuffInfo() const
{
    return DebuffInfo::Single(EDebuffType::Stun, _context.ApplyStunDurationRelic(GetSkillLevelValue(1)));
}

void SuperStormSkill::OnExecute(const Engine::Ref<IEnemy>& target)
{
    const auto enemies = EnemyService();
    if (!enemies || !Projectiles())
        return;
    const auto enemy = enemies->GetNearestEnemy(OwnerPosition(), EnemyLaneFilter());
    if (!enemy)
        return;
    ProjectileRequest request = CreateProjectileRequest(SkillDamage(GetSkillLevelValue(0) / 100.0f));
    request.Values = EffectiveSkillValues();
    // The length is checked first because shorter rows have no fourth value; they send 0 as the
    // hit count. A fourth value of 5.9 is cut to 5.
    request.MaxHitCount = SkillLevelValueLength() >= 4 ? Engine::TruncateToInt(GetSkillLevelValue(3)) : 0;
    request.DebuffInfo = GetDebuffInfo();
    Projectiles()->SpawnAtTarget(request, enemy);
}

} // namespace Morvane::Template

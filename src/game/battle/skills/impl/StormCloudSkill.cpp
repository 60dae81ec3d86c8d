#include "game/battle/skills/impl/StormCloudSkill.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/battle/projectiles/ProjectileManager.h"
#include "game/battle/units/enemies/IEnemy.h"
#include "game/battle/units/enemies/IEnemyService.h"
#include "game/battle/units/enemies/damage/EnemyStatHandler.h"

#include <memory>

namespace Morvane::Template {

REGISTER_COMPONENT(StormCloudSkill);

void StormCloudSkill::OnActivate()
{
    _chance = GetSkillLevelValue(0) / 100.0f;
    _damageRate = GetSkillLevelValue(1) / 100.0f;
    _cloudSeconds = GetSkillLevelValue(2);
    _enemies.reserve(32);
}

void StormCloudSkill::OnTriggerExecute(const Engine::Ref<IEnemy>&)
{
    const auto enemies = EnemyService();
    if (!enemies || !Projectiles())
        return;
    const float range = _context.GetOwnerAttackRange();
    _enemies.clear();
    enemies->GetEnemiesInRangeNonAlloc(OwnerPosition(), range, _enemies, EnemyLaneFilter());
    Engine::Ref<IEnemy> sturdiest;
    int64_t mostHp = 0;
    for (const auto& enemy : _enemies) {
        const auto stats = enemy ? enemy->StatHandler() : Engine::Ref<EnemyStatHandler>();
        if (stats && (!sturdiest || stats->CurrentHp() > mostHp)) {
            sturdiest = enemy;
            mostHp = stats->CurrentHp();
        }
    }
    _enemies.clear();
    if (!sturdiest)
        return;
    ProjectileRequest request = CreateProjectileRequest(SkillDamage(_damageRate));
    request.Values = std::make_shared<const std::vector<float>>(std::vector<float> { _cloudSeconds, range });
    Projectiles()->FireAtTarget(request, sturdiest);
}

} // namespace Morvane::Template

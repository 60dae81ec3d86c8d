#include "game/battle/skills/impl/GiantSwordSkill.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/battle/units/enemies/IEnemy.h"
#include "game/battle/units/enemies/IEnemyService.h"
#include "game/battle/units/enemies/damage/EnemyStatHandler.h"

namespace Morvane::Template {

REGISTER_COMPONENT(GiantSwordSkill);

void GiantSwordSkill::OnManaActivate()
{
    _damageRate = GetSkillLevelValue(0) / 100.0f;
    _enemies.reserve(32);
}

void GiantSwordSkill::OnTriggerExecute(const Engine::Ref<IEnemy>&)
{
    const auto enemies = EnemyService();
    if (!enemies)
        return;
    _enemies.clear();
    enemies->GetEnemiesInRangeNonAlloc(OwnerPosition(), _context.GetOwnerAttackRange(), _enemies, EnemyLaneFilter());
    Engine::Ref<IEnemy> sturdiest;
    int64_t mostHp = 0;
    for (const auto& enemy : _enemies) {
        const auto stats = enemy ? enemy->StatHandler() : Engine::Ref<EnemyStatHandler>();
        if (!stats)
            continue;
        // On equal HP the first one found stays.
        if (!sturdiest || stats->CurrentHp() > mostHp) {
            sturdiest = enemy;
            mostHp = stats->CurrentHp();
        }
    }
    _enemies.clear();
    StrikeTarget(sturdiest, SkillDamage(_damageRate), EStrikeDelivery::SpawnAtTarget);
}

} // namespace Morvane::Template

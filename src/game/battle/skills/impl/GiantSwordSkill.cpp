/*
 * Strikes the enemy with the highest HP in the owner's attack range at each trigger, ignoring the
 * target passed in. The damage rate is read once, at activation.
 */
#include "game/battle/skills/impl/GiantSwordSkill.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/battle/units/enemies/IEnemy.h"

namespace Morvane::Template {

REGISTER_COMPONENT(GiantSwordSkill);

void GiantSwordSkill::OnManaActivate()
{
    _damageRate = GetSkillLevelValue(0) / 100.0f;
    _enemies.reserve(32);
}

void GiantSwordSkill::OnTriggerExecute(const Engine::Ref<IEnemy>&)
{
    const Engine::Ref<IEnemy> sturdiest = HighestHpEnemyInRange(_context.GetOwnerAttackRange(), _enemies);
    // Drops the enemy references between strikes but keeps the vector's capacity for the next
    // search.
    _enemies.clear();
    StrikeTarget(sturdiest, SkillDamage(_damageRate), EStrikeDelivery::SpawnAtTarget);
}

} // namespace Morvane::Template

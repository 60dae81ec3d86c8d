/*
 * Reads the damage rate once at activation, 150 giving 1.5, and passes each strike to the base's
 * helper, spawned at the target.
 */
#include "game/battle/skills/impl/DragonClawSkill.h"

#include "engine/scene/ComponentRegistry.h"

namespace Morvane::Template {

REGISTER_COMPONENT(DragonClawSkill);

void DragonClawSkill::OnActivate()
{
    _damageRate = GetSkillLevelValue(0) / 100.0f;
}

void DragonClawSkill::OnExecute(const Engine::Ref<IEnemy>& target)
{
    StrikeTarget(target, SkillDamage(_damageRate), EStrikeDelivery::SpawnAtTarget);
}

} // namespace Morvane::Template

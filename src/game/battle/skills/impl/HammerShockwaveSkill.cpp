/*
 * Strikes the trigger's target with damage scaled by the skill's rate, using the delivery that
 * spawns at the target.
 */
#include "game/battle/skills/impl/HammerShockwaveSkill.h"

#include "engine/scene/ComponentRegistry.h"

namespace Morvane::Template {

REGISTER_COMPONENT(HammerShockwaveSkill);

void HammerShockwaveSkill::OnTriggerExecute(const Engine::Ref<IEnemy>& target)
{
    StrikeTarget(target, SkillDamage(DamageRate()), EStrikeDelivery::SpawnAtTarget);
}

} // namespace Morvane::Template

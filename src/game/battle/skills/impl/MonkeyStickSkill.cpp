/*
 * Hands each trigger's target to StrikeTarget, with damage from SkillDamage(DamageRate()) and
 * delivery by FireAtTarget.
 */
#include "game/battle/skills/impl/MonkeyStickSkill.h"

#include "engine/scene/ComponentRegistry.h"

namespace Morvane::Template {

REGISTER_COMPONENT(MonkeyStickSkill);

void MonkeyStickSkill::OnTriggerExecute(const Engine::Ref<IEnemy>& target)
{
    StrikeTarget(target, SkillDamage(DamageRate()), EStrikeDelivery::FireAtTarget);
}

} // namespace Morvane::Template

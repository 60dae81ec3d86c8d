/*
 * Turns value 0 into a damage factor on activation, 150 becoming 1.5, and strikes the target with
 * it on each trigger.
 */
#include "game/battle/skills/impl/HammerSwingSkill.h"

#include "engine/scene/ComponentRegistry.h"

namespace Morvane::Template {

REGISTER_COMPONENT(HammerSwingSkill);

void HammerSwingSkill::OnCooldownActivate()
{
    _damageRate = GetSkillLevelValue(0) / 100.0f;
}

void HammerSwingSkill::OnTriggerExecute(const Engine::Ref<IEnemy>& target)
{
    StrikeTarget(target, SkillDamage(_damageRate), EStrikeDelivery::FireAtTarget);
}

} // namespace Morvane::Template

/*
 * Reads the chance and stun time at activation, then answers each trigger with a shot that carries
 * only a stun. The relic bonus is applied whenever the debuff is built, so it is not frozen at
 * activation.
 */
#include "game/battle/skills/impl/StunPunchSkill.h"

#include "engine/scene/ComponentRegistry.h"

namespace Morvane::Template {

REGISTER_COMPONENT(StunPunchSkill);

void StunPunchSkill::OnActivate()
{
    _chance = GetSkillLevelValue(0) / 100.0f;
    _stunSeconds = GetSkillLevelValue(1);
}

DebuffInfo StunPunchSkill::GetDebuffInfo() const
{
    return DebuffInfo::Single(EDebuffType::Stun, _context.ApplyStunDurationRelic(_stunSeconds));
}

void StunPunchSkill::OnTriggerExecute(const Engine::Ref<IEnemy>& target)
{
    const DebuffInfo stun = GetDebuffInfo();
    // Zero damage is intended: the stun is the whole effect.
    StrikeTarget(target, 0, EStrikeDelivery::FireAtTarget, &stun);
}

} // namespace Morvane::Template

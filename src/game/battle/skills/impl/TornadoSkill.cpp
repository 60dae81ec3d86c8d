/*
 * Answers each trigger with a damaging shot that also carries an airborne debuff. The airborne
 * time is read at activation, the damage at each trigger.
 */
#include "game/battle/skills/impl/TornadoSkill.h"

#include "engine/scene/ComponentRegistry.h"

namespace Morvane::Template {

REGISTER_COMPONENT(TornadoSkill);

void TornadoSkill::OnActivate()
{
    // The base's own activation has to run too, as this override replaces it.
    ChanceStrikeSkillBase::OnActivate();
    _airborneSeconds = GetSkillLevelValue(2);
}

DebuffInfo TornadoSkill::GetDebuffInfo() const
{
    return DebuffInfo::Single(EDebuffType::Airborne, _airborneSeconds);
}

void TornadoSkill::OnTriggerExecute(const Engine::Ref<IEnemy>& target)
{
    const DebuffInfo airborne = GetDebuffInfo();
    StrikeTarget(target, SkillDamage(DamageRate()), EStrikeDelivery::FireAtTarget, &airborne);
}

} // namespace Morvane::Template

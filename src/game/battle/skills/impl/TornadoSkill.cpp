#include "game/battle/skills/impl/TornadoSkill.h"

#include "engine/scene/ComponentRegistry.h"

namespace Morvane::Template {

REGISTER_COMPONENT(TornadoSkill);

void TornadoSkill::OnActivate()
{
    _chance = GetSkillLevelValue(0) / 100.0f;
    _damageRate = GetSkillLevelValue(1) / 100.0f;
    _airborneSeconds = GetSkillLevelValue(2);
}

DebuffInfo TornadoSkill::GetDebuffInfo() const
{
    DebuffInfo debuff;
    debuff.Type = EDebuffType::Airborne;
    debuff.Duration = _airborneSeconds;
    debuff.Stack = 1;
    debuff.MaxStack = 1;
    return debuff;
}

void TornadoSkill::OnTriggerExecute(const Engine::Ref<IEnemy>& target)
{
    const DebuffInfo airborne = GetDebuffInfo();
    StrikeTarget(target, SkillDamage(_damageRate), EStrikeDelivery::FireAtTarget, &airborne);
}

} // namespace Morvane::Template

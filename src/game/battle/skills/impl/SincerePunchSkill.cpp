/*
 * Reads the attack threshold and the damage factor on activation, then counts a hero use and
 * strikes the target whenever the trigger runs.
 */
#include "game/battle/skills/impl/SincerePunchSkill.h"

#include "engine/base/Rounding.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/battle/skills/services/HeroUseMissionCounter.h"

namespace Morvane::Template {

REGISTER_COMPONENT(SincerePunchSkill);

void SincerePunchSkill::OnAttackCountActivate()
{
    _requiredAttacks = Engine::TruncateToInt(GetSkillLevelValue(0));
    // A level value of 150 becomes a factor of 1.5.
    _damageRate = GetSkillLevelValue(1) / 100.0f;
}

void SincerePunchSkill::OnTriggerExecute(const Engine::Ref<IEnemy>& target)
{
    HeroUseMissionCounter::Count(_context);
    StrikeTarget(target, SkillDamage(_damageRate), EStrikeDelivery::SpawnAtTarget);
}

} // namespace Morvane::Template

/*
 * Rolls one element per shot and caches its damage rate, debuff power and duration for the shot
 * getters and GetDebuffInfo, using an element count that OnOrbActivate must have set first.
 */
#include "game/battle/skills/impl/NineTailRandomOrbSkill.h"

#include "engine/base/Random.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/battle/skills/impl/FoxOrbDebuffBuilder.h"

#include <algorithm>

namespace Morvane::Template {

REGISTER_COMPONENT(NineTailRandomOrbSkill);

DebuffInfo NineTailRandomOrbSkill::GetDebuffInfo() const
{
    return FoxOrbDebuffBuilder::Build(
        _rolledElement, _rolledPower, _rolledDuration, _context, GetSkillData().DamageType);
}

void NineTailRandomOrbSkill::OnOrbActivate()
{
    // Integer division drops an incomplete last group: 10 values give (10 - 1) / 3 = 3 elements, 9
    // values only 2.
    _elementCount = std::max(0, (SkillLevelValueLength() - ElementValueStart) / ValuesPerElement);
    _startDelay = 0.0f;
}

bool NineTailRandomOrbSkill::PrepareShot()
{
    if (_elementCount < 1)
        return false;
    // The roll stays on the skill: a shot still waiting fires with the latest one.
    _rolledElement = Engine::Random::Shared().Range(0, _elementCount);
    // Element 2 starts at 1 + 3 * 2 = 7, so values 7, 8 and 9 are its own.
    const int first = ElementValueStart + ValuesPerElement * _rolledElement;
    _rolledDamageRate = GetSkillLevelValue(first) / 100.0f;
    _rolledPower = GetSkillLevelValue(first + 1);
    _rolledDuration = GetSkillLevelValue(first + 2);
    return true;
}

} // namespace Morvane::Template

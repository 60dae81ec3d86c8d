/*
 * Turns the level's percentages into fractions once per activation, so 25 becomes 0.25.
 */
#include "game/battle/skills/impl/ChanceStrikeSkillBase.h"

namespace Morvane::Template {

void ChanceStrikeSkillBase::OnActivate()
{
    _chance = GetSkillLevelValue(0) / 100.0f;
    _damageRate = GetSkillLevelValue(1) / 100.0f;
}

} // namespace Morvane::Template

/*
 * Supplies the debuff for the inherited shot, passing value 0 on without the division by 100 that
 * the damage rate gets.
 */
#include "game/battle/skills/impl/ArmorBreakSkill.h"

#include "engine/scene/ComponentRegistry.h"

namespace Morvane::Template {

REGISTER_COMPONENT(ArmorBreakSkill);

DebuffInfo ArmorBreakSkill::GetDebuffInfo() const
{
    return DebuffInfo::PermanentDefenseDown(GetSkillLevelValue(0));
}

} // namespace Morvane::Template

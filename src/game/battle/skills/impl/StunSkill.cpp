/*
 * Supplies the stun for the base's shot, built afresh from the skill value and the relic bonus at
 * each call.
 */
#include "game/battle/skills/impl/StunSkill.h"

#include "engine/scene/ComponentRegistry.h"

namespace Morvane::Template {

REGISTER_COMPONENT(StunSkill);

DebuffInfo StunSkill::GetDebuffInfo() const
{
    return DebuffInfo::Single(EDebuffType::Stun, _context.ApplyStunDurationRelic(GetSkillLevelValue(0)));
}

} // namespace Morvane::Template

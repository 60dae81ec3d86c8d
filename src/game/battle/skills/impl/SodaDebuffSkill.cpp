/*
 * Builds one ice debuff from the level values on activation and applies that stored copy to the
 * target of each execution.
 */
#include "game/battle/skills/impl/SodaDebuffSkill.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/battle/projectiles/ProjectileDebuffHelper.h"

namespace Morvane::Template {

REGISTER_COMPONENT(SodaDebuffSkill);

void SodaDebuffSkill::OnActivate()
{
    // Starting from a fresh DebuffInfo keeps fields of an earlier activation from leaking into
    // this one.
    _iceDebuffInfo = DebuffInfo();
    _iceDebuffInfo.Type = EDebuffType::Ice;
    _iceDebuffInfo.Duration = GetSkillLevelValue(0);
    _iceDebuffInfo.Value0 = GetSkillLevelValue(1);
    _iceDebuffInfo.ValueCount = 1;
    _iceDebuffInfo.Stack = 1;
    _iceDebuffInfo.MaxStack = 1;
    _iceDebuffInfo.IsExclusive = true;
}

void SodaDebuffSkill::OnExecute(const Engine::Ref<IEnemy>& target)
{
    // An execution without a target does nothing.
    if (target)
        ProjectileDebuffHelper::TryApplyDebuffToEnemy(target, _context.Owner, _iceDebuffInfo);
}

} // namespace Morvane::Template

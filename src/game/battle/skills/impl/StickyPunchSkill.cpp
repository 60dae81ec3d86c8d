/*
 * Answers the trigger with a direct hit on the target, its damage computed at that moment from the
 * base's rate.
 */
#include "game/battle/skills/impl/StickyPunchSkill.h"

#include "engine/scene/ComponentRegistry.h"

namespace Morvane::Template {

REGISTER_COMPONENT(StickyPunchSkill);

void StickyPunchSkill::OnTriggerExecute(const Engine::Ref<IEnemy>& target)
{
    HitDirectly(target, SkillDamage(DamageRate()));
}

} // namespace Morvane::Template

/*
 * Checks authority and `CanTrigger` before it draws, so a refused attempt uses up no value of the
 * shared random generator.
 */
#include "game/battle/skills/families/ProbabilitySkillBase.h"

#include "engine/base/Random.h"

namespace Morvane::Template {

bool ProbabilitySkillBase::TryExecute(const Engine::Ref<IEnemy>& target)
{
    if (!IsLocalAuthority() || !CanTrigger())
        return false;
    if (Engine::Random::Shared().Value() > TriggerChance())
        return false;
    OnTriggerExecute(target);
    return true;
}

} // namespace Morvane::Template

#pragma once

#include "game/battle/skills/impl/ProbabilityShotSkillBase.h"

namespace Morvane::Template {

/// On a lucky attack, a rocket at once at the attacked enemy. Values: 0 chance in percent, 1 damage in percent.
class SuperRocketSkill final : public ProbabilityShotSkillBase {
public:
    FIELDS(SuperRocketSkill)

protected:
    void OnTriggerExecute(const Engine::Ref<IEnemy>& target) override
    {
        if (target)
            FireAt(target, DamageOfValue(1));
    }
};

} // namespace Morvane::Template

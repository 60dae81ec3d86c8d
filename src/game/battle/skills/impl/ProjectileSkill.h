#pragma once

#include "game/battle/skills/BaseSkill.h"
#include "game/battle/skills/SkillInterfaces.h"
#include "game/battle/skills/families/RowProjectileSkill.h"

namespace Morvane::Template {

/// The hero's own shot at the target with its whole attack, as a listed skill in place of the plain one.
class ProjectileSkill final : public RowProjectileSkill<BaseSkill> {
public:
    FIELDS(ProjectileSkill)

protected:
    void OnExecute(const Engine::Ref<IEnemy>& target) override
    {
        StrikeTarget(target, SkillDamage(1.0f), EStrikeDelivery::FireAtTarget);
    }
};

} // namespace Morvane::Template

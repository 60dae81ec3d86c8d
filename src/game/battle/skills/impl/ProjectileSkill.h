#pragma once

#include "game/battle/skills/BaseSkill.h"
#include "game/battle/skills/SkillInterfaces.h"

namespace Morvane::Template {

/// The hero's own shot at the target with its whole attack, as a listed skill in place of the plain one.
class ProjectileSkill final : public BaseSkill, public IProjectileSkill {
public:
    FIELDS(ProjectileSkill)

    std::string ProjectileKey() const override { return GetSkillData().ProjectileKey; }
    int ProjectileCount() const override { return 1; }

protected:
    void OnExecute(const Engine::Ref<IEnemy>& target) override
    {
        StrikeTarget(target, SkillDamage(1.0f), EStrikeDelivery::FireAtTarget);
    }
};

} // namespace Morvane::Template

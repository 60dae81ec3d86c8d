#pragma once

#include "game/battle/skills/BaseSkill.h"
#include "game/battle/skills/SkillInterfaces.h"

namespace Morvane::Template {

/// One shot at the target: value 0 is the damage rate in percent of the final attack.
class FireBombSkill final : public BaseSkill, public IProjectileSkill {
public:
    FIELDS(FireBombSkill)

    std::string ProjectileKey() const override { return GetSkillData().ProjectileKey; }
    int ProjectileCount() const override { return 1; }

protected:
    void OnExecute(const Engine::Ref<IEnemy>& target) override;
};

} // namespace Morvane::Template

#pragma once

#include "game/battle/skills/BaseSkill.h"
#include "game/battle/skills/SkillInterfaces.h"

namespace Morvane::Template {

/// One shot at the target that stuns it. Values: 0 stun seconds (lengthened by stun relics), 1 damage rate in percent.
class StunSkill final : public BaseSkill, public IProjectileSkill, public IDebuffSkill {
public:
    FIELDS(StunSkill)

    std::string ProjectileKey() const override { return GetSkillData().ProjectileKey; }
    int ProjectileCount() const override { return 1; }
    DebuffInfo GetDebuffInfo() const override;

protected:
    void OnExecute(const Engine::Ref<IEnemy>& target) override;
};

} // namespace Morvane::Template

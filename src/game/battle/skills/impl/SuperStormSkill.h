#pragma once

#include "game/battle/skills/BaseSkill.h"
#include "game/battle/skills/SkillInterfaces.h"

namespace Morvane::Template {

/// Lands on the enemy nearest to the owner and stuns what it hits. Values: 0 damage rate in percent, 1 stun seconds,
/// 3 target cap (read only when the row has four values).
class SuperStormSkill final : public BaseSkill, public IProjectileSkill, public IDebuffSkill {
public:
    FIELDS(SuperStormSkill)

    std::string ProjectileKey() const override { return GetSkillData().ProjectileKey; }
    int ProjectileCount() const override { return 1; }
    bool RequiresTarget() const override { return false; }
    DebuffInfo GetDebuffInfo() const override;

protected:
    void OnExecute(const Engine::Ref<IEnemy>& target) override;
};

} // namespace Morvane::Template

#pragma once

#include "game/battle/skills/BaseSkill.h"
#include "game/battle/skills/SkillInterfaces.h"
#include "game/battle/skills/families/RowProjectileSkill.h"

namespace Morvane::Template {

/// Lands on the enemy nearest to the owner and stuns what it hits. Values: 0 damage rate in percent, 1 stun seconds,
/// 3 target cap (read only when the row has four values).
class SuperStormSkill final : public RowProjectileSkill<BaseSkill>, public IDebuffSkill {
public:
    FIELDS(SuperStormSkill)

    bool RequiresTarget() const override { return false; }
    DebuffInfo GetDebuffInfo() const override;

protected:
    void OnExecute(const Engine::Ref<IEnemy>& target) override;
};

} // namespace Morvane::Template

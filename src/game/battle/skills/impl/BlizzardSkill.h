#pragma once

#include "game/battle/skills/BaseSkill.h"
#include "game/battle/skills/SkillInterfaces.h"
#include "game/battle/skills/families/RowProjectileSkill.h"

namespace Morvane::Template {

/// A blizzard placed where the target stands, lowering the defence of what it hits for a while. Values: 0 damage rate
/// in percent, 1 defence-down seconds, 2 defence-down amount, 3 most targets per tick (read only from four values).
class BlizzardSkill final : public RowProjectileSkill<BaseSkill>, public IDebuffSkill {
public:
    FIELDS(BlizzardSkill)

    DebuffInfo GetDebuffInfo() const override;

protected:
    void OnActivate() override;
    void OnExecute(const Engine::Ref<IEnemy>& target) override;
};

} // namespace Morvane::Template

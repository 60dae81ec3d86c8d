#pragma once

#include "game/battle/skills/BaseSkill.h"
#include "game/battle/skills/SkillInterfaces.h"
#include "game/battle/skills/families/RowProjectileSkill.h"

namespace Morvane::Template {

/// One shot at the target that stuns it. Values: 0 stun seconds (lengthened by stun relics), 1 damage rate in percent.
class StunSkill final : public RowProjectileSkill<BaseSkill>, public IDebuffSkill {
public:
    FIELDS(StunSkill)

    DebuffInfo GetDebuffInfo() const override;

protected:
    void OnExecute(const Engine::Ref<IEnemy>& target) override;
};

} // namespace Morvane::Template

#pragma once

#include "game/battle/skills/BaseSkill.h"
#include "game/battle/skills/SkillInterfaces.h"
#include "game/battle/skills/families/RowProjectileSkill.h"

namespace Morvane::Template {

/// One shot at the target that lowers its defence for good. Values: 0 defence reduction, 1 damage rate in percent.
class ArmorBreakSkill final : public RowProjectileSkill<BaseSkill>, public IDebuffSkill {
public:
    FIELDS(ArmorBreakSkill)

    DebuffInfo GetDebuffInfo() const override;

protected:
    void OnExecute(const Engine::Ref<IEnemy>& target) override;
};

} // namespace Morvane::Template

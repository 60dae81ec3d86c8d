#pragma once

#include "game/battle/skills/BaseSkill.h"
#include "game/battle/skills/SkillInterfaces.h"
#include "game/battle/skills/families/RowProjectileSkill.h"

namespace Morvane::Template {

/// One shot at the target: value 0 is the damage rate in percent of the final attack.
class FireBombSkill final : public RowProjectileSkill<BaseSkill> {
public:
    FIELDS(FireBombSkill)

protected:
    void OnExecute(const Engine::Ref<IEnemy>& target) override;
};

} // namespace Morvane::Template

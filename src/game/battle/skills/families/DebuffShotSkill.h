#pragma once

#include "game/battle/skills/BaseSkill.h"
#include "game/battle/skills/SkillInterfaces.h"
#include "game/battle/skills/families/RowProjectileSkill.h"

namespace Morvane::Template {

/// A skill that fires one of its row's projectiles at the target, carrying the debuff that `GetDebuffInfo` names.
/// Value 1 is the shot's damage rate in percent; value 0 is the debuff's own.
class DebuffShotSkill : public RowProjectileSkill<BaseSkill>, public IDebuffSkill {
protected:
    void OnExecute(const Engine::Ref<IEnemy>& target) override;
};

} // namespace Morvane::Template

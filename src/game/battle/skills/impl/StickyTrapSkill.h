#pragma once

#include "game/battle/skills/SkillInterfaces.h"
#include "game/battle/skills/families/CooldownSkillBase.h"
#include "game/battle/skills/families/RowProjectileSkill.h"

namespace Morvane::Template {

/// When its cooldown is ready, the frost fox drops a sticky trap right on the attacked enemy. Value 0: damage in
/// percent of attack.
class StickyTrapSkill final : public RowProjectileSkill<CooldownSkillBase> {
public:
    FIELDS(StickyTrapSkill)

protected:
    void OnTriggerExecute(const Engine::Ref<IEnemy>& target) override;
};

} // namespace Morvane::Template

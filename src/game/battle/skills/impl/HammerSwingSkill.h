#pragma once

#include "game/battle/skills/SkillInterfaces.h"
#include "game/battle/skills/families/CooldownSkillBase.h"
#include "game/battle/skills/families/RowProjectileSkill.h"

namespace Morvane::Template {

/// The hammer thrown at the hero's target whenever the cooldown has run out. Values: 0 damage rate in percent.
class HammerSwingSkill final : public RowProjectileSkill<CooldownSkillBase> {
public:
    FIELDS(HammerSwingSkill)

protected:
    void OnCooldownActivate() override;
    void OnTriggerExecute(const Engine::Ref<IEnemy>& target) override;

private:
    float _damageRate = 0.0f;
};

} // namespace Morvane::Template

#pragma once

#include "game/battle/skills/BaseSkill.h"
#include "game/battle/skills/SkillInterfaces.h"
#include "game/battle/skills/families/RowProjectileSkill.h"

namespace Morvane::Template {

/// A claw on the target at every basic attack: as the hero's default skill it is the hero's attack. Values: 0 damage
/// rate in percent.
class DragonClawSkill final : public RowProjectileSkill<BaseSkill> {
public:
    FIELDS(DragonClawSkill)

protected:
    void OnActivate() override;
    void OnExecute(const Engine::Ref<IEnemy>& target) override;

private:
    float _damageRate = 0.0f;
};

} // namespace Morvane::Template

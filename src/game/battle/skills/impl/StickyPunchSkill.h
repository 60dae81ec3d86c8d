#pragma once

#include "game/battle/skills/impl/ChanceStrikeSkillBase.h"

namespace Morvane::Template {

/// By chance at a basic attack, a punch that hits the target at once, without a projectile.
class StickyPunchSkill final : public ChanceStrikeSkillBase {
public:
    FIELDS(StickyPunchSkill)

protected:
    void OnTriggerExecute(const Engine::Ref<IEnemy>& target) override;
};

} // namespace Morvane::Template

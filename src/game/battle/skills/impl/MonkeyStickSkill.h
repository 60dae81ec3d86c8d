#pragma once

#include "game/battle/skills/impl/ChanceStrikeSkillBase.h"

namespace Morvane::Template {

/// By chance at a basic attack, the staff flies at the target.
class MonkeyStickSkill final : public ChanceStrikeSkillBase {
public:
    FIELDS(MonkeyStickSkill)

protected:
    void OnTriggerExecute(const Engine::Ref<IEnemy>& target) override;
};

} // namespace Morvane::Template

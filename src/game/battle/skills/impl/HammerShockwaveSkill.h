#pragma once

#include "game/battle/skills/impl/ChanceStrikeSkillBase.h"

namespace Morvane::Template {

/// By chance at a basic attack, a shockwave bursts where the target stands.
class HammerShockwaveSkill final : public ChanceStrikeSkillBase {
public:
    FIELDS(HammerShockwaveSkill)

protected:
    void OnTriggerExecute(const Engine::Ref<IEnemy>& target) override;
};

} // namespace Morvane::Template

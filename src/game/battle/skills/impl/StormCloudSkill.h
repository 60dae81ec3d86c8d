#pragma once

#include "game/battle/skills/SkillInterfaces.h"
#include "game/battle/skills/impl/ChanceStrikeSkillBase.h"

#include <vector>

namespace Morvane::Template {

/// By chance at a basic attack, a storm cloud drifts to the sturdiest enemy within the hero's range and strikes it
/// while it lasts. Values: 0 chance in percent, 1 damage rate per strike in percent, 2 cloud seconds.
class StormCloudSkill final : public ChanceStrikeSkillBase {
public:
    FIELDS(StormCloudSkill)

protected:
    void OnActivate() override;
    void OnTriggerExecute(const Engine::Ref<IEnemy>& target) override;

private:
    float _cloudSeconds = 0.0f;
    std::vector<Engine::Ref<IEnemy>> _enemies;
};

} // namespace Morvane::Template

#pragma once

#include "game/battle/skills/SkillInterfaces.h"
#include "game/battle/skills/families/ProbabilitySkillBase.h"

#include <vector>

namespace Morvane::Template {

/// By chance at a basic attack, a storm cloud drifts to the sturdiest enemy within the hero's range and strikes it
/// while it lasts. Values: 0 chance in percent, 1 damage rate per strike in percent, 2 cloud seconds.
class StormCloudSkill final : public ProbabilitySkillBase, public IProjectileSkill {
public:
    FIELDS(StormCloudSkill)

    std::string ProjectileKey() const override { return GetSkillData().ProjectileKey; }
    int ProjectileCount() const override { return 1; }

protected:
    void OnActivate() override;
    float TriggerChance() const override { return _chance; }
    void OnTriggerExecute(const Engine::Ref<IEnemy>& target) override;

private:
    float _chance = 0.0f;
    float _damageRate = 0.0f;
    float _cloudSeconds = 0.0f;
    std::vector<Engine::Ref<IEnemy>> _enemies;
};

} // namespace Morvane::Template

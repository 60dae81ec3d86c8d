#pragma once

#include "game/battle/skills/SkillInterfaces.h"
#include "game/battle/skills/families/ProbabilitySkillBase.h"
#include "game/battle/skills/families/RowProjectileSkill.h"
#include "game/battle/skills/services/PathQueryService.h"

#include <memory>
#include <optional>
#include <vector>

namespace Morvane::Template {

/// By chance on an attack, blasts scattered on the enemy path near the hero, each stronger against healthy enemies.
/// Values: 0 chance in percent, 1 damage rate per blast in percent, 2 blast count, 3 the HP share from which the bonus
/// counts, 4 the bonus damage rate.
class FireOrbExplosionSkill final : public RowProjectileSkill<ProbabilitySkillBase> {
public:
    FIELDS(FireOrbExplosionSkill)

    bool RequiresTarget() const override { return false; }

protected:
    float TriggerChance() const override { return GetSkillLevelValue(0) / 100.0f; }
    bool CanTrigger() const override { return _blastCount > 0; }
    void OnActivate() override;
    void OnTriggerExecute(const Engine::Ref<IEnemy>& target) override;

private:
    int _blastCount = 0;
    std::shared_ptr<const std::vector<float>> _projectileValues;
    std::optional<PathQueryService> _pathQuery;
};

} // namespace Morvane::Template

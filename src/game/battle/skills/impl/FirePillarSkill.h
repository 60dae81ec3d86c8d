#pragma once

#include "game/battle/skills/SkillInterfaces.h"
#include "game/battle/skills/families/ManaSkillBase.h"
#include "game/battle/skills/families/RowProjectileSkill.h"

#include <memory>
#include <vector>

namespace Morvane::Template {

/// When its mana gauge is full, a burning pillar under the target that strikes what stands in it every tick.
/// Values: 0 pillar seconds, 1 seconds between strikes, 2 damage rate in percent.
class FirePillarSkill final : public RowProjectileSkill<ManaSkillBase>, public IPlaceableSkill {
public:
    FIELDS(FirePillarSkill)

    int MaxPlaceCount() const override { return 1; }
    float PlacementDuration() const override { return _duration; }
    EPlacementTarget PlacementTarget() const override { return EPlacementTarget::OnTarget; }

protected:
    void OnManaActivate() override;
    void OnTriggerExecute(const Engine::Ref<IEnemy>& target) override;

private:
    float _duration = 0.0f;
    float _tickInterval = 0.0f;
    float _damageRate = 0.0f;
    std::shared_ptr<const std::vector<float>> _cachedValues;
};

} // namespace Morvane::Template

#pragma once

#include "game/battle/skills/families/ProbabilitySkillBase.h"

namespace Morvane::Template {

class TrailEffectEventChannel;

/// On a successful roll adds shield points to the lives of its player's side. Values: 0 chance in percent, 1 shield
/// points (below 2 gives 1).
class MagicShieldSkill final : public ProbabilitySkillBase {
public:
    FIELDS(MagicShieldSkill)

    bool RequiresTarget() const override { return false; }

protected:
    float TriggerChance() const override { return _triggerChance; }
    void OnActivate() override;
    void OnTriggerExecute(const Engine::Ref<IEnemy>& target) override;

private:
    float _triggerChance = 0.0f;
    int32_t _shieldAmount = 1;
    Engine::Ref<TrailEffectEventChannel> _trailEventChannel;
};

} // namespace Morvane::Template

#pragma once

#include "game/battle/skills/SkillInterfaces.h"
#include "game/battle/skills/families/ProbabilitySkillBase.h"
#include "game/battle/skills/families/RowProjectileSkill.h"

namespace Morvane::Template {

/// By chance at a basic attack, a punch that deals nothing and stuns the target. Values: 0 chance in percent, 1 stun
/// seconds (lengthened by stun relics).
class StunPunchSkill final : public RowProjectileSkill<ProbabilitySkillBase>, public IDebuffSkill {
public:
    FIELDS(StunPunchSkill)

    DebuffInfo GetDebuffInfo() const override;

protected:
    void OnActivate() override;
    float TriggerChance() const override { return _chance; }
    void OnTriggerExecute(const Engine::Ref<IEnemy>& target) override;

private:
    float _chance = 0.0f;
    float _stunSeconds = 0.0f;
};

} // namespace Morvane::Template

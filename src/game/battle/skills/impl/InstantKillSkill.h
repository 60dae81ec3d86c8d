#pragma once

#include "game/battle/skills/SkillInterfaces.h"
#include "game/battle/skills/families/ProbabilitySkillBase.h"

namespace Morvane::Template {

/// By chance at a basic attack, a blow worth the target's whole HP; bosses and other special enemies shrug it off.
/// The blow goes through the normal damage intake, defence included. Values: 0 chance in percent.
class InstantKillSkill final : public ProbabilitySkillBase, public INonAnimatedSkill {
public:
    FIELDS(InstantKillSkill)

protected:
    void OnActivate() override { _chance = GetSkillLevelValue(0) / 100.0f; }
    float TriggerChance() const override { return _chance; }
    void OnTriggerExecute(const Engine::Ref<IEnemy>& target) override;

private:
    float _chance = 0.0f;
};

} // namespace Morvane::Template

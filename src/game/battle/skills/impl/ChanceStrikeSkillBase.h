#pragma once

#include "game/battle/skills/SkillInterfaces.h"
#include "game/battle/skills/families/ProbabilitySkillBase.h"
#include "game/battle/skills/families/RowProjectileSkill.h"

namespace Morvane::Template {

/// A hero skill that, by chance at a basic attack, strikes the target once. Values: 0 chance in percent, 1 damage
/// rate in percent; each skill says how its strike lands.
class ChanceStrikeSkillBase : public RowProjectileSkill<ProbabilitySkillBase> {
public:
protected:
    void OnActivate() override;
    float TriggerChance() const override { return _chance; }

    float DamageRate() const noexcept { return _damageRate; }

private:
    float _chance = 0.0f;
    float _damageRate = 0.0f;
};

} // namespace Morvane::Template

#pragma once

#include "game/battle/skills/impl/FoxHomingOrbSkillBase.h"
#include "game/battle/skills/impl/FoxOrbDebuffBuilder.h"

namespace Morvane::Template {

/// On a lucky attack, a homing orb that also deals a share of the target's current HP; orbs of one attack leave one
/// after another. Values: 0 chance in percent, 1 damage in percent of attack, 2 current-HP damage in percent.
class NineTailHpRatioOrbSkill final : public FoxHomingOrbSkillBase, public ISequencedFireSkill {
public:
    FIELDS(NineTailHpRatioOrbSkill, _castDelay, _fireDuration)

    DebuffInfo GetDebuffInfo() const override
    {
        return FoxOrbDebuffBuilder::CreateHpRatio(GetSkillLevelValue(2), _context, GetSkillData().DamageType);
    }
    float FireDuration() const override { return _castDelay + _fireDuration; }
    void SetFireStartDelay(float delay) override { _startDelay = delay; }

protected:
    float ShotDelay() const override { return _startDelay + _castDelay; }
    float ShotDamageRate() const override { return GetSkillLevelValue(1) / 100.0f; }
    void OnOrbActivate() override { _startDelay = 0.0f; }

private:
    float _castDelay = 0.0f; // seconds of game time
    float _fireDuration = 0.2f; // seconds the shot takes in a sequence
    float _startDelay = 0.0f;
};

} // namespace Morvane::Template

#pragma once

#include "game/battle/skills/impl/FoxHomingOrbSkillBase.h"

namespace Morvane::Template {

/// On a lucky attack, a homing orb of a randomly rolled element, each element with its own damage and debuff; orbs
/// of one attack leave one after another. Values: 0 chance in percent, then per element e: 1+3e damage in percent,
/// 2+3e debuff power, 3+3e debuff seconds.
class NineTailRandomOrbSkill final : public FoxHomingOrbSkillBase, public ISequencedFireSkill {
public:
    FIELDS(NineTailRandomOrbSkill, _castDelay, _fireDuration)

    static constexpr int ValuesPerElement = 3;
    static constexpr int ElementValueStart = 1;

    DebuffInfo GetDebuffInfo() const override;
    float FireDuration() const override { return _castDelay + _fireDuration; }
    void SetFireStartDelay(float delay) override { _startDelay = delay; }

    int ElementCount() const noexcept { return _elementCount; }

protected:
    float ShotDelay() const override { return _startDelay + _castDelay; }
    float ShotDamageRate() const override { return _rolledDamageRate; }
    int ShotElement() const override { return _rolledElement; }
    bool PrepareShot() override;
    void OnOrbActivate() override;

private:
    float _castDelay = 0.0f; // seconds of game time
    float _fireDuration = 0.2f; // seconds the shot takes in a sequence
    float _startDelay = 0.0f;
    int _elementCount = 0;
    int _rolledElement = 0;
    float _rolledDamageRate = 0.0f;
    float _rolledPower = 0.0f;
    float _rolledDuration = 0.0f;
};

} // namespace Morvane::Template

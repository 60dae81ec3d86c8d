#pragma once

#include "game/battle/skills/impl/FoxOrbDebuffBuilder.h"
#include "game/battle/skills/impl/FoxThrownOrbSkillBase.h"

namespace Morvane::Template {

/// The fox's ultimate: a thrown orb of its element that hits up to a number of enemies and lays the element's debuff.
/// Values: 0 damage in percent of attack, 1 debuff power, 2 debuff seconds, 3 most enemies hit.
class FoxUltimateOrbSkill final : public FoxThrownOrbSkillBase {
public:
    FIELDS(FoxUltimateOrbSkill, _element, _castDelay)

    DebuffInfo GetDebuffInfo() const override
    {
        return FoxOrbDebuffBuilder::Build(static_cast<int>(_element), GetSkillLevelValue(1), GetSkillLevelValue(2),
            _context, GetSkillData().DamageType);
    }

protected:
    float CastDelay() const override { return _castDelay; }
    int MaxHitIndex() const override { return 3; }

private:
    EFoxOrbElement _element = EFoxOrbElement::Fire;
    float _castDelay = 0.0f; // seconds of game time
};

} // namespace Morvane::Template

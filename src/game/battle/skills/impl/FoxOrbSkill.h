#pragma once

#include "game/battle/skills/impl/FoxHomingOrbSkillBase.h"
#include "game/battle/skills/impl/FoxOrbDebuffBuilder.h"

namespace Morvane::Template {

/// On a lucky attack, an orb of the skill's element homes on the attacked enemy and lays its element's debuff.
/// Values: 0 chance in percent, 1 damage in percent of attack, 2 debuff power, 3 debuff seconds.
class FoxOrbSkill final : public FoxHomingOrbSkillBase {
public:
    FIELDS(FoxOrbSkill, _element, _castDelay)

    DebuffInfo GetDebuffInfo() const override
    {
        return FoxOrbDebuffBuilder::Build(static_cast<int>(_element), GetSkillLevelValue(2), GetSkillLevelValue(3),
            _context, GetSkillData().DamageType);
    }

protected:
    float ShotDelay() const override { return _castDelay; }
    float ShotDamageRate() const override { return GetSkillLevelValue(1) / 100.0f; }

private:
    EFoxOrbElement _element = EFoxOrbElement::Fire;
    float _castDelay = 0.0f; // seconds of game time
};

} // namespace Morvane::Template

#pragma once

#include "game/battle/skills/impl/FoxOrbDebuffBuilder.h"
#include "game/battle/skills/impl/FoxThrownOrbSkillBase.h"

namespace Morvane::Template {

/// The merged nine-tail's ultimate: a thrown orb that deals a share of each hit enemy's current HP besides its damage
/// and lowers their defence for a while. Values: 0 damage in percent of attack, 1 current-HP damage in percent,
/// 2 defence down, 3 defence-down seconds, 4 most enemies hit.
class NineTailUltimateOrbSkill final : public FoxThrownOrbSkillBase {
public:
    FIELDS(NineTailUltimateOrbSkill, _castDelay)

    static constexpr int SecondaryValueCount = 2;

    DebuffInfo GetDebuffInfo() const override
    {
        return FoxOrbDebuffBuilder::CreateHpRatio(GetSkillLevelValue(1), _context, GetSkillData().DamageType);
    }

protected:
    float CastDelay() const override { return _castDelay; }
    int MaxHitIndex() const override { return 4; }
    std::shared_ptr<const std::vector<float>> ThrowValues() const override { return _secondaryValues; }
    void OnOrbManaActivate() override
    {
        _secondaryValues = std::make_shared<const std::vector<float>>(
            std::vector<float> { GetSkillLevelValue(2), GetSkillLevelValue(3) });
    }

private:
    float _castDelay = 0.0f; // seconds of game time
    std::shared_ptr<const std::vector<float>> _secondaryValues; // defence down, its seconds
};

} // namespace Morvane::Template

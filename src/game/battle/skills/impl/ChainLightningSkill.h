#pragma once

#include "game/battle/skills/BaseSkill.h"
#include "game/battle/skills/SkillInterfaces.h"
#include "game/battle/skills/families/RowProjectileSkill.h"

namespace Morvane::Template {

/// A bolt at the target that leaps on from enemy to enemy, stunning each. Values: 0 damage rate in percent, 1 stun
/// seconds (lengthened by stun relics), 2 most enemies hit.
class ChainLightningSkill final : public RowProjectileSkill<BaseSkill>, public IDebuffSkill {
public:
    FIELDS(ChainLightningSkill)

    DebuffInfo GetDebuffInfo() const override;

protected:
    void OnActivate() override;
    void OnExecute(const Engine::Ref<IEnemy>& target) override;

private:
    int _maxChainHits = 0;
    std::shared_ptr<const std::vector<float>> _chainValues;
};

} // namespace Morvane::Template

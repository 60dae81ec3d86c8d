#pragma once

#include "game/battle/skills/SkillInterfaces.h"
#include "game/battle/skills/families/ProbabilitySkillBase.h"
#include "game/battle/skills/families/RowProjectileSkill.h"

namespace Morvane::Template {

/// By chance on an attack, a flaming blade flies at the target. Values: 0 chance in percent, 1 damage rate in percent.
class FlameSwardSkill final : public RowProjectileSkill<ProbabilitySkillBase> {
public:
    FIELDS(FlameSwardSkill)

protected:
    float TriggerChance() const override { return GetSkillLevelValue(0) / 100.0f; }
    void OnActivate() override { PreloadProjectile(); }
    void OnTriggerExecute(const Engine::Ref<IEnemy>& target) override;
};

} // namespace Morvane::Template

#pragma once

#include "game/battle/skills/SkillInterfaces.h"
#include "game/battle/skills/families/ProbabilitySkillBase.h"

namespace Morvane::Template {

/// By chance at a basic attack, a tornado flies at the target and throws it into the air. Values: 0 chance in
/// percent, 1 damage rate in percent, 2 seconds airborne (stun relics do not lengthen it).
class TornadoSkill final : public ProbabilitySkillBase, public IProjectileSkill, public IDebuffSkill {
public:
    FIELDS(TornadoSkill)

    std::string ProjectileKey() const override { return GetSkillData().ProjectileKey; }
    int ProjectileCount() const override { return 1; }
    DebuffInfo GetDebuffInfo() const override;

protected:
    void OnActivate() override;
    float TriggerChance() const override { return _chance; }
    void OnTriggerExecute(const Engine::Ref<IEnemy>& target) override;

private:
    float _chance = 0.0f;
    float _damageRate = 0.0f;
    float _airborneSeconds = 0.0f;
};

} // namespace Morvane::Template

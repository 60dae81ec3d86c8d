#pragma once

#include "game/battle/skills/SkillInterfaces.h"
#include "game/battle/skills/impl/ChanceStrikeSkillBase.h"

namespace Morvane::Template {

/// By chance at a basic attack, a tornado flies at the target and throws it into the air. Values: 0 chance in
/// percent, 1 damage rate in percent, 2 seconds airborne (stun relics do not lengthen it).
class TornadoSkill final : public ChanceStrikeSkillBase, public IDebuffSkill {
public:
    FIELDS(TornadoSkill)

    DebuffInfo GetDebuffInfo() const override;

protected:
    void OnActivate() override;
    void OnTriggerExecute(const Engine::Ref<IEnemy>& target) override;

private:
    float _airborneSeconds = 0.0f;
};

} // namespace Morvane::Template

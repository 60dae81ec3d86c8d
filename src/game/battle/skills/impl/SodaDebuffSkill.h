#pragma once

#include "game/battle/skills/BaseSkill.h"
#include "game/battle/skills/SkillInterfaces.h"
#include "game/battle/units/common/DebuffInfo.h"

namespace Morvane::Template {

/// The soda hero's chill: an ice debuff on the target of each attack. Values: 0 seconds, 1 chill value.
class SodaDebuffSkill final : public BaseSkill, public IDebuffSkill, public INonAnimatedSkill {
public:
    FIELDS(SodaDebuffSkill)

    DebuffInfo GetDebuffInfo() const override { return _iceDebuffInfo; }

protected:
    void OnActivate() override;
    void OnExecute(const Engine::Ref<IEnemy>& target) override;

private:
    DebuffInfo _iceDebuffInfo;
};

} // namespace Morvane::Template

#pragma once

#include "engine/base/Task.h"
#include "game/battle/skills/impl/ProbabilityShotSkillBase.h"
#include "game/battle/units/common/DebuffInfo.h"

namespace Morvane::Template {

/// On a lucky attack, a tongue lash that slows the enemy it hits, only at a target that is still there. Values:
/// 0 chance in percent, 1 damage in percent, 2 seconds of slow, 3 slow in percent.
class TongueLashSkill final : public ProbabilityShotSkillBase, public IDebuffSkill {
public:
    FIELDS(TongueLashSkill, _castDelay)

    DebuffInfo GetDebuffInfo() const override { return _slowDebuffInfo; }

protected:
    void OnShotActivate() override
    {
        _slowDebuffInfo = DebuffInfo::Single(EDebuffType::Slow, GetSkillLevelValue(2), GetSkillLevelValue(3));
    }
    void OnTriggerExecute(const Engine::Ref<IEnemy>& target) override;

private:
    void Fire(const Engine::Ref<IEnemy>& target);

    float _castDelay = 0.0f; // seconds of game time
    DebuffInfo _slowDebuffInfo;
};

} // namespace Morvane::Template

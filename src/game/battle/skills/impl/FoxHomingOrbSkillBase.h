#pragma once

#include "engine/base/CancellationSource.h"
#include "engine/base/Task.h"
#include "game/battle/skills/SkillInterfaces.h"
#include "game/battle/skills/families/ProbabilitySkillBase.h"
#include "game/battle/skills/families/RowProjectileSkill.h"

#include <optional>

namespace Morvane::Template {

/// The fox and nine-tail orbs that home on the attacked enemy: on a lucky attack, after the skill's delay, one orb
/// with the skill's damage and debuff, fired only while the target still stands. The element travels in the orb's id.
class FoxHomingOrbSkillBase : public RowProjectileSkill<ProbabilitySkillBase>, public IDebuffSkill {
public:
protected:
    float TriggerChance() const override { return GetSkillLevelValue(0) / 100.0f; }
    /// Seconds of game time between the roll and the shot.
    virtual float ShotDelay() const = 0;
    virtual float ShotDamageRate() const = 0;
    virtual int ShotElement() const { return 0; }
    /// Readies the next shot at the trigger; false fires nothing.
    virtual bool PrepareShot() { return true; }
    virtual void OnOrbActivate() { }

    void OnActivate() override;
    void OnDeactivate() override;
    void OnTriggerExecute(const Engine::Ref<IEnemy>& target) override;

private:
    void Shoot(const Engine::Ref<IEnemy>& target);
    Engine::Task<> ShootAfterAsync(Engine::Ref<IEnemy> target, float delay, Engine::CancellationToken token);

    std::optional<Engine::CancellationSource> _cts;
};

} // namespace Morvane::Template

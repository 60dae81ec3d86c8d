#pragma once

#include "engine/base/CancellationSource.h"
#include "game/battle/skills/SkillInterfaces.h"
#include "game/battle/skills/families/ProbabilitySkillBase.h"
#include "game/battle/skills/families/RowProjectileSkill.h"

#include <optional>

namespace Morvane::Template {

/// The probability shots: value 0 is the chance in percent; each fires its own projectiles at the attacked enemy
/// from the hero, heading for the target and knowing it as its homing target, under a source its waits stop with.
class ProbabilityShotSkillBase : public RowProjectileSkill<ProbabilitySkillBase> {
public:
protected:
    float TriggerChance() const override { return _triggerChance; }
    virtual void OnShotActivate() { }

    void OnActivate() override;
    void OnDeactivate() override;
    /// Stops the shots still waiting to leave; they end silently.
    void CancelFire();
    /// The common shot: this skill's projectile with `damage`, at the target.
    void FireAt(const Engine::Ref<IEnemy>& target, int64_t damage, const DebuffInfo* debuff = nullptr,
        int maxHitCount = 0) const;
    /// Damage of value `index` in percent of the owner's final attack.
    int64_t DamageOfValue(int index) const { return SkillDamage(GetSkillLevelValue(index) / 100.0f); }
    /// Present, with a transform, and its object active.
    static bool IsValid(const Engine::Ref<IEnemy>& target);

    float _triggerChance = 0.0f;
    std::optional<Engine::CancellationSource> _cts;
};

} // namespace Morvane::Template

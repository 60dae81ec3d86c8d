#pragma once

#include "engine/base/CancellationSource.h"
#include "engine/base/Task.h"
#include "game/battle/skills/SkillInterfaces.h"
#include "game/battle/skills/families/ManaSkillBase.h"

#include <optional>
#include <vector>

namespace Morvane::Template {

/// When the gauge is full, a beam locks onto the enemy with the most HP in range, beside up to four sweeping beams,
/// and the hero holds still while they last. Values: 0 beam seconds, 1 seconds between hits, 2 damage per hit in
/// percent, 3 beam time bonus in percent, 4 sweep angle bonus in percent, 5 sweeping beams (1 to 4).
class RepulserBeamSkill final : public ManaSkillBase, public IProjectileSkill {
public:
    FIELDS(RepulserBeamSkill, _spawnDelay)

    static constexpr int MaxSweepBeamCount = 4;

    std::string ProjectileKey() const override { return GetSkillData().ProjectileKey; }
    int ProjectileCount() const override { return 2; }
    /// Value 0 stretched by the value-3 bonus: how long the beams burn and the hero holds.
    float GetEffectiveDuration() const;
    /// The enemy in range with strictly the most current HP, the earlier one on a tie; none without one.

protected:
    void OnManaActivate() override;
    void OnDeactivate() override;
    void OnTriggerExecute(const Engine::Ref<IEnemy>& target) override;

private:
    void FireProjectile(const Engine::Ref<IEnemy>& target);

    float _spawnDelay = 0.0f; // seconds of game time
    float _damageRate = 0.0f;
    std::optional<Engine::CancellationSource> _cts;
    Engine::Ref<IEnemy> PickHighestHpEnemyInRange()
    {
        return HighestHpEnemyInRange(_context.GetOwnerAttackRange(), _rangeBuffer);
    }

    std::vector<Engine::Ref<IEnemy>> _rangeBuffer;
};

} // namespace Morvane::Template

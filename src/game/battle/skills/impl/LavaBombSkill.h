#pragma once

#include "engine/base/CancellationSource.h"
#include "engine/base/Task.h"
#include "game/battle/skills/SkillInterfaces.h"
#include "game/battle/skills/families/ProbabilitySkillBase.h"

#include <memory>
#include <optional>
#include <vector>

namespace Morvane::Template {

/// By chance on an attack, a volley of lava bombs at the enemy with the most HP near the hero, one after another,
/// starting side by side across the line of fire. Values: 0 chance in percent, 1 bomb count, 2 damage rate in percent,
/// 3 enemies one bomb may hit (both counts rounded half to even, at least 1).
class LavaBombSkill final : public ProbabilitySkillBase, public IProjectileSkill, public ISequencedFireSkill {
public:
    FIELDS(LavaBombSkill, _fireDelay, _shotInterval, _searchRange, _spawnSpreadWidth)

    std::string ProjectileKey() const override { return GetSkillData().ProjectileKey; }
    int ProjectileCount() const override { return BombCount(); }
    float FireDuration() const override;
    void SetFireStartDelay(float delay) override { _startDelay = delay; }

    int BombCount() const;
    glm::vec3 GetSpreadSpawnPosition(const Engine::Ref<IEnemy>& target, int shotIndex) const;

protected:
    float TriggerChance() const override { return GetSkillLevelValue(0) / 100.0f; }
    void OnActivate() override;
    void OnDeactivate() override;
    void OnTriggerExecute(const Engine::Ref<IEnemy>& target) override;

private:
    Engine::Task<> FireBombsAsync(Engine::CancellationToken token);
    void FireOnce(const Engine::Ref<IEnemy>& target, int shotIndex);

    float _fireDelay = 0.28f;
    float _shotInterval = 0.04f;
    float _searchRange = 0.0f; // 0 or less: the owner's attack range
    float _spawnSpreadWidth = 0.5f;
    float _startDelay = 0.0f;
    Engine::Ref<IEnemy> FindHighestHpEnemy()
    {
        return HighestHpEnemyInRange(_searchRange > 0.0f ? _searchRange : _context.GetOwnerAttackRange(), _rangeBuffer);
    }

    std::vector<Engine::Ref<IEnemy>> _rangeBuffer;
    std::shared_ptr<const std::vector<float>> _projectileValues;
    std::optional<Engine::CancellationSource> _cts;
};

} // namespace Morvane::Template

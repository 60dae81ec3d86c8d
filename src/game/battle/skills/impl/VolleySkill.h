#pragma once

#include "engine/base/CancellationSource.h"
#include "engine/base/Task.h"
#include "game/battle/skills/SkillInterfaces.h"
#include "game/battle/skills/families/AttackCountSkillBase.h"

#include <glm/vec3.hpp>
#include <optional>

namespace Morvane::Template {

/// Every few basic attacks, a stream of cards along one fixed line toward the target, offset left and right in turn.
/// Values: 0 attacks per volley, 1 cards (both truncated), 2 damage per card in percent.
class VolleySkill final : public AttackCountSkillBase, public IProjectileSkill {
public:
    FIELDS(VolleySkill, _initialDelay, _bulletInterval, _spreadOffset)

    std::string ProjectileKey() const override { return GetSkillData().ProjectileKey; }
    int ProjectileCount() const override { return _bulletCount; }
    /// The unit vector across the line: (−n.y, n.x, 0), or (0, 1, 0) for a line of no length.
    static glm::vec3 SideVector(glm::vec3 direction);

protected:
    int RequiredAttackCount() const override { return _requiredAttackCount; }
    void OnAttackCountActivate() override;
    void OnDeactivate() override;
    void OnTriggerExecute(const Engine::Ref<IEnemy>& target) override;

private:
    Engine::Task<> FireVolleyAsync(glm::vec3 direction, int64_t damage, Engine::CancellationToken token);

    float _initialDelay = 0.1f; // seconds of game time
    float _bulletInterval = 0.1f; // seconds of game time
    float _spreadOffset = 0.2f; // world units
    int _requiredAttackCount = 0;
    int _bulletCount = 0;
    float _damageRate = 0.0f;
    std::optional<Engine::CancellationSource> _cts;
};

} // namespace Morvane::Template

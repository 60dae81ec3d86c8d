#pragma once

#include "engine/base/CancellationSource.h"
#include "engine/base/Task.h"
#include "game/battle/skills/SkillInterfaces.h"
#include "game/battle/skills/families/AttackCountSkillBase.h"

#include <glm/vec3.hpp>
#include <optional>

namespace Morvane::Template {

/// Every few basic attacks, a salvo of rockets one after another, all aimed at where the target stood when it began.
/// Values: 0 attacks per salvo, 1 rockets (both rounded, halves to even), 2 damage per rocket in percent.
class UltraRocketSkill final : public AttackCountSkillBase, public IProjectileSkill {
public:
    FIELDS(UltraRocketSkill, _fireInterval)

    std::string ProjectileKey() const override { return GetSkillData().ProjectileKey; }
    int ProjectileCount() const override { return _missileCount; }

protected:
    int RequiredAttackCount() const override { return _requiredCount; }
    void OnAttackCountActivate() override;
    void OnDeactivate() override;
    void OnTriggerExecute(const Engine::Ref<IEnemy>& target) override;

private:
    Engine::Task<> FireSequenceAsync(Engine::Ref<IEnemy> target, Engine::CancellationToken token);

    float _fireInterval = 0.05f; // seconds of game time
    int _requiredCount = 0;
    int _missileCount = 0;
    float _damageRate = 0.0f;
    std::optional<Engine::CancellationSource> _cts;
};

} // namespace Morvane::Template

#pragma once

#include "engine/animation/Animator.h"
#include "engine/base/Ref.h"
#include "engine/base/Task.h"
#include "game/battle/units/enemies/skills/CellTargetEnemySkillBase.h"
#include "game/battle/units/enemies/skills/EnemySkillBase.h"
#include "game/core/effects/EEffectType.h"

#include <memory>
#include <vector>

namespace Morvane::Template {

class SpecData_HeroDef;
class StatCalculator;

/// A boss's last stand at the goal: configures where the simulation holds it and when its blow lands, plays the
/// blow and shakes the camera when lives are taken.
class FinalAttackEnemySkill final : public EnemySkillBase {
public:
    FIELDS(FinalAttackEnemySkill, _holdDistance, _damageDelay, _impactShakeStrength)

    static constexpr float DEFAULT_HOLD_DISTANCE = 1;
    static constexpr float DEFAULT_DAMAGE_DELAY = 0;
    /// The attack trigger's key on the boss's animators (they key parameters by name).
    static constexpr const char* ATTACK_HASH = "Attack";

    /// Whether activating sends the simulation a configuration: only when it differs from the simulation's own.
    bool NeedsConfiguration() const;

protected:
    void OnActivate() override;
    void OnDeactivate() override;

private:
    void HandleAttack();
    void HandleDamageApplied();

    float _holdDistance = 1;
    float _damageDelay = 0.5f;
    float _impactShakeStrength = 1;
    std::vector<Engine::Ref<Engine::Animator>> _attackAnimators;
    bool _animatorsCollected = false;
};

/// Removes the hero standing on each forewarned cell.
class HeroEraseEnemySkill final : public CellTargetEnemySkillBase {
public:
    FIELDS(HeroEraseEnemySkill, _destroyEffect)

protected:
    void ExecuteOnCell(const Engine::Ref<MapCell>& cell, int ownerPlayerIndex) override;

private:
    EEffectType _destroyEffect = EEffectType::Effect_Enemy_Skill_Destroy;
};

/// Turns the hero standing on each forewarned cell into a random other base hero.
class HeroMutateEnemySkill final : public CellTargetEnemySkillBase {
public:
    FIELDS(HeroMutateEnemySkill, _mutateEffect)

    /// A random base hero other than `heroIdx`'s base, not banned; 0 when there is none.
    int PickOtherHero(int heroIdx) const;

protected:
    void OnActivate() override;
    void ExecuteOnCell(const Engine::Ref<MapCell>& cell, int ownerPlayerIndex) override;

private:
    EEffectType _mutateEffect = EEffectType::Effect_Enemy_Skill_Mutate_Hero;
    std::shared_ptr<SpecData_HeroDef> _specHeroDef;
    Engine::Ref<StatCalculator> _statCalculator;
};

/// The departure and arrival flashes of an enemy's jump; the jump itself is the simulation's.
class BlinkEnemySkill final : public EnemySkillBase {
public:
    FIELDS(BlinkEnemySkill, _departEffect, _arriveEffect, _arriveEffectDelay)

protected:
    void OnActivate() override;

private:
    Engine::Task<> ArriveAsync(Engine::CancellationToken token);

    EEffectType _departEffect = EEffectType::Effect_Enemy_Skill_Blink;
    EEffectType _arriveEffect = EEffectType::Effect_Enemy_Skill_Blink;
    float _arriveEffectDelay = 0.1f;
};

} // namespace Morvane::Template

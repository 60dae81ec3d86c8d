#pragma once

#include "game/battle/skills/SkillInterfaces.h"
#include "game/battle/skills/families/IdleSkillStateStore.h"
#include "game/battle/skills/families/ProbabilitySkillBase.h"
#include "game/battle/units/common/IUnit.h"
#include "game/core/effects/EEffectType.h"

#include <optional>

namespace Morvane::Template {

class UnitBuffHandler;

/// By chance at a basic attack the hero gains a stack of attack for the rest of the match. The authority gains and
/// tells the simulation; every client takes the larger of its own and the simulation's count, so a watcher or a
/// rejoined client holds the same attack. Values: 0 chance in percent, 1 attack per stack in percent, 2 most stacks
/// (truncated; 0 or less: no limit).
class AttackStackSkill final : public ProbabilitySkillBase, public IBuffSkill, public INonAnimatedSkill, public IUnit {
public:
    FIELDS(AttackStackSkill, _stackEffectType)

    void GainStack(int amount);
    /// A bot playing the slot sets the count; a negative one is ignored.
    void ApplyBotAttackStack(int stack);
    int ClampStack(int value) const;
    void SyncFromSimulation();
    BuffInfo GetBuffInfo() const override;
    int Stack() const noexcept { return _stack; }

    Engine::Ref<Engine::Node> GetTransform() const override { return NodeRef(); }
    Engine::Ref<Engine::Node> GetFirePoint() const override { return NodeRef(); }

protected:
    void OnActivate() override;
    void OnDeactivate() override;
    float TriggerChance() const override { return _procChance; }
    void OnTriggerExecute(const Engine::Ref<IEnemy>& target) override { GainStack(1); }
    void HandleRemoteInteraction(const EventSkillInteractionEvent& interaction) override;

private:
    void ApplyStackChanged(bool playEffect);
    void ApplyAttackBuff();
    void Publish();

    EEffectType _stackEffectType = EEffectType::None;
    float _procChance = 0.0f;
    float _attackRatePerStack = 0.0f;
    int _maxStack = 0;
    int _stack = 0;
    Engine::Ref<UnitBuffHandler> _buffHandler;
    Engine::Ref<Engine::Node> _ownerTransform;
    std::optional<IdleSkillStateStore> _stateStore;
};

} // namespace Morvane::Template

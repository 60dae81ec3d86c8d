#pragma once

#include "game/battle/skills/SkillInterfaces.h"
#include "game/battle/skills/families/IdleSkillStateStore.h"
#include "game/battle/skills/families/PassiveSkillBase.h"
#include "game/battle/units/common/IUnit.h"
#include "game/core/effects/EEffectType.h"
#include "lockstep/EventDispatcher.h"

#include <glm/vec3.hpp>
#include <optional>
#include <string>

namespace Morvane::Template {

class IAnimatorOverrideHost;
class UnitBuffHandler;

/// Every kill of the hero adds flat attack, up to a kill limit, and grows its body towards a size reached at a set
/// number of kills. The count is the hero's kills in the verified frame, so every client grows alike. Values: 0 attack
/// per kill (truncated), 1 most kills that add attack (truncated; 0 or less: no limit).
class KillStackSkill final : public PassiveSkillBase, public IBuffSkill, public IUnit {
public:
    FIELDS(KillStackSkill, _buffStackEffectType, _maxKillForScale, _maxAdditionalScaleRate, _maxStackOverrideController)

    void SyncFromKillCount();
    void ApplyKillCount(int killCount);
    void ApplyBotKillStack(int count);
    int GetStackedKillCount(int killCount) const;
    BuffInfo GetBuffInfo() const override;
    int KillCount() const noexcept { return _killCount; }

    Engine::Ref<Engine::Node> GetTransform() const override { return NodeRef(); }
    Engine::Ref<Engine::Node> GetFirePoint() const override { return NodeRef(); }

protected:
    void OnPassiveActivate() override;
    void OnEquip(const Engine::Ref<IUnit>& owner) override;
    void OnUnequip(const Engine::Ref<IUnit>& owner) override;

private:
    bool ApplyAttackBuff();
    float BuffRate() const;
    void UpdateBodyScale();
    void SpawnBuffStackEffect();
    void ApplyMaxStackAnimatorIfNeeded();

    EEffectType _buffStackEffectType = EEffectType::Effect_Skill_MudFrog_Buff;
    int _maxKillForScale = 100;
    float _maxAdditionalScaleRate = 1.0f;
    std::string _maxStackOverrideController; // an animator controller under content/animations/, shown from the scale's
                                             // kill count on

    int _flatAttackPerKill = 0;
    int _maxAttackStackKill = 0;
    int _accumulatedFlatAttack = 0;
    int _killCount = 0;
    int _restoredBase = 0;
    std::optional<IdleSkillStateStore> _stateStore;
    Engine::Ref<UnitBuffHandler> _buffHandler;
    Engine::Ref<Engine::Node> _ownerTransform;
    Engine::Ref<Engine::Node> _bodyTransform;
    glm::vec3 _baseScale { 1.0f };
    Engine::Ref<IAnimatorOverrideHost> _animHost;
    bool _maxStackAnimatorApplied = false;
    Lockstep::Subscription _enemyDied;
};

} // namespace Morvane::Template

#pragma once

#include "game/battle/skills/BaseSkill.h"

namespace Morvane::Template {

/// Fires on every n-th basic attack of its hero. Every client counts; a fire that the ultimate rule holds back waits
/// for the next attack that allows it.
class AttackCountSkillBase : public BaseSkill {
public:
    /// Counts one attack; at the required count a fire becomes pending.
    void IncrementCount();
    /// Fires a pending fire (its effect on the authority only); false when none is pending.
    bool TryFirePending(const Engine::Ref<IEnemy>& target);

    int CurrentCount() const noexcept { return _currentCount; }

protected:
    virtual int RequiredAttackCount() const = 0;
    virtual void OnTriggerExecute(const Engine::Ref<IEnemy>& target) = 0;
    virtual void OnAttackCountActivate() { }

    void OnActivate() override;

private:
    int _currentCount = 0;
    bool _pendingFire = false;
};

} // namespace Morvane::Template

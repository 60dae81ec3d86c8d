#pragma once

#include "game/battle/skills/BaseSkill.h"

namespace Morvane::Template {

/// Fires on a chance at each of its hero's basic attacks, and when a projectile of the hero that asks for it hits.
/// Only the authority rolls.
class ProbabilitySkillBase : public BaseSkill {
public:
    /// Rolls and fires; false without authority, when it cannot trigger or when the roll fails.
    bool TryExecute(const Engine::Ref<IEnemy>& target);

protected:
    /// A probability from 0 to 1; a roll not above it fires.
    virtual float TriggerChance() const = 0;
    virtual bool CanTrigger() const { return true; }
    virtual void OnTriggerExecute(const Engine::Ref<IEnemy>& target) = 0;

    void OnExecute(const Engine::Ref<IEnemy>& target) override { TryExecute(target); }
};

} // namespace Morvane::Template

#pragma once

#include "engine/base/Ref.h"
#include "game/battle/units/common/DebuffInfo.h"

namespace Morvane::Template {

class IUnit;

/// What one debuff type does on an enemy: its hit bonus, its tick, and what starts and ends with it.
class IDebuffProcessor {
public:
    virtual ~IDebuffProcessor() = default;
    /// Whether `OnHit` can add anything: a processor without a hit bonus is not asked on each hit.
    virtual bool HasHitBonus() const { return false; }
    /// The damage-bonus fraction this entry adds to a hit on the target.
    virtual float OnHit(const Engine::Ref<IUnit>& target, const Engine::Ref<IUnit>& attacker, const DebuffInfo& info)
    {
        return 0;
    }
    virtual void OnTick(const Engine::Ref<IUnit>& target, const Engine::Ref<IUnit>& owner, const DebuffInfo& info) { }
    /// The type's first entry arrived on the target.
    virtual void OnApply(const Engine::Ref<IUnit>& target, const DebuffInfo& info) { }
    /// After every application, the first included.
    virtual void OnStackApplied(
        const Engine::Ref<IUnit>& target, const Engine::Ref<IUnit>& owner, const DebuffInfo& info)
    {
    }
    /// The type's last entry left the target.
    virtual void OnRemove(const Engine::Ref<IUnit>& target, const DebuffInfo& info) { }
};

} // namespace Morvane::Template

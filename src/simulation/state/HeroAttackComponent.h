#pragma once

#include "simulation/SimulationTypes.h"

#include <array>

/// Whom a hero attacks.
enum class HeroTargetMode : uint8_t { Oldest = 0, HighestHp = 1 };

/// How a hero attacks; PlayerIndex is the one-based owner. The per-sender buffs are indexed by the zero-based slot that
/// sent them.
struct HeroAttackComponent {
    static constexpr int32_t Kind = 3;

    int32_t SkillIndex = 0;
    int32_t PlayerIndex = 0;
    Fixed BaseCooldown;
    Fixed CooldownTimer;
    Fixed AttackRange;
    Fixed MoveCooldownTimer;
    uint8_t TargetMode = 0;
    EntityHandle FocusTarget;
    Fixed UnbuffedCooldown;
    Fixed StaticSpeedRate;
    std::array<Fixed, 4> CooldownBuffRateBySender {};
    std::array<Fixed, 4> NonStackSpeedRateBySender {};

    void Visit(Lockstep::FieldVisitor& visitor)
    {
        LOCKSTEP_FIELD(visitor, SkillIndex);
        LOCKSTEP_FIELD(visitor, PlayerIndex);
        LOCKSTEP_FIELD(visitor, BaseCooldown);
        LOCKSTEP_FIELD(visitor, CooldownTimer);
        LOCKSTEP_FIELD(visitor, AttackRange);
        LOCKSTEP_FIELD(visitor, MoveCooldownTimer);
        LOCKSTEP_FIELD(visitor, TargetMode);
        LOCKSTEP_FIELD(visitor, FocusTarget);
        LOCKSTEP_FIELD(visitor, UnbuffedCooldown);
        LOCKSTEP_FIELD(visitor, StaticSpeedRate);
        LOCKSTEP_FIELD(visitor, CooldownBuffRateBySender);
        LOCKSTEP_FIELD(visitor, NonStackSpeedRateBySender);
    }
};

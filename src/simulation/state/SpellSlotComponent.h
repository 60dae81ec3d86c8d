/*
 * Stores one spell stack as plain data and passes its fields to a visitor in declaration order. A
 * new field also needs a line in Visit, or visitors will not see it.
 */
#pragma once

#include "simulation/SimulationTypes.h"

#include <array>

/// One stack of equal spells on a player's board; PlayerIndex is the one-based owner.
struct SpellSlotComponent {
    // A compile-time constant of the type, not per-stack state, so Visit leaves it out.
    static constexpr int32_t Kind = 1;

    int32_t SpellIndex = 0;
    int32_t SkillIndex = 0;
    int32_t PlayerIndex = 0;
    int32_t Count = 0;
    Fixed BaseCooldown;
    Fixed CooldownTimer;
    uint8_t Grade = 0;
    uint8_t Element = 0;
    int32_t LockedCount = 0;

    void Visit(Lockstep::FieldVisitor& visitor)
    {
        LOCKSTEP_FIELD(visitor, SpellIndex);
        LOCKSTEP_FIELD(visitor, SkillIndex);
        LOCKSTEP_FIELD(visitor, PlayerIndex);
        LOCKSTEP_FIELD(visitor, Count);
        LOCKSTEP_FIELD(visitor, BaseCooldown);
        LOCKSTEP_FIELD(visitor, CooldownTimer);
        LOCKSTEP_FIELD(visitor, Grade);
        LOCKSTEP_FIELD(visitor, Element);
        LOCKSTEP_FIELD(visitor, LockedCount);
    }
};

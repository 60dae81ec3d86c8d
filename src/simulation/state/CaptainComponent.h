/*
 * Plain data for a slot's captain, with its fields passed to a visitor.
 */
#pragma once

#include "simulation/SimulationTypes.h"

#include <array>

/// A slot's captain; PlayerIndex is the zero-based owner slot.
struct CaptainComponent {
    static constexpr int32_t Kind = 4;

    int32_t CommanderIdx = 0;
    // Usable directly as a slot index, unlike HeroComponent's PlayerIndex, which is one higher for
    // the same slot.
    int32_t PlayerIndex = 0;
    Fixed AttackRange;
    Fixed MoveCooldownTimer;

    void Visit(Lockstep::FieldVisitor& visitor)
    {
        LOCKSTEP_FIELD(visitor, CommanderIdx);
        LOCKSTEP_FIELD(visitor, PlayerIndex);
        LOCKSTEP_FIELD(visitor, AttackRange);
        LOCKSTEP_FIELD(visitor, MoveCooldownTimer);
    }
};

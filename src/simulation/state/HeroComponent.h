/*
 * Holds a board hero's identity, owner and running counters as plain data, which rules look up by
 * entity and change in place.
 */
#pragma once

#include "simulation/SimulationTypes.h"

#include <array>

/// A hero on the board; PlayerIndex is the one-based owner.
struct HeroComponent {
    static constexpr int32_t Kind = 2;

    int32_t HeroIndex = 0;
    // Subtract 1 before using it as a slot index: owner 1 is slot 0.
    int32_t PlayerIndex = 0;
    int32_t KillCount = 0;
    int32_t WaveGrowthStack = 0;
    int32_t AttackProcStack = 0;
    int32_t BonusSpellIndex = 0;
    int32_t BonusSpellAmount = 0;
    // 0 until the first roll, then 1..5; SodaZoneLogic tells an initial roll from a re-roll by
    // this.
    int32_t SodaZoneType = 0;

    void Visit(Lockstep::FieldVisitor& visitor)
    {
        LOCKSTEP_FIELD(visitor, HeroIndex);
        LOCKSTEP_FIELD(visitor, PlayerIndex);
        LOCKSTEP_FIELD(visitor, KillCount);
        LOCKSTEP_FIELD(visitor, WaveGrowthStack);
        LOCKSTEP_FIELD(visitor, AttackProcStack);
        LOCKSTEP_FIELD(visitor, BonusSpellIndex);
        LOCKSTEP_FIELD(visitor, BonusSpellAmount);
        LOCKSTEP_FIELD(visitor, SodaZoneType);
    }
};

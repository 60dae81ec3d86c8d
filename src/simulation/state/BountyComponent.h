/*
 * Holds the numbers a bounty enemy carries beside its EnemyComponent, as plain data without logic.
 */
#pragma once

#include "simulation/SimulationTypes.h"

#include <array>

/// A bounty enemy's own record.
struct BountyComponent {
    static constexpr int32_t Kind = 7;

    int32_t BountyIdx = 0;
    int32_t GroupIndex = 0;
    int32_t PvpBattlePoint = 0;
    Fixed Elapsed;
    Fixed Timeout;

    // Passes the fields in declaration order; a new field needs its own line here to reach the
    // visitor.
    void Visit(Lockstep::FieldVisitor& visitor)
    {
        LOCKSTEP_FIELD(visitor, BountyIdx);
        LOCKSTEP_FIELD(visitor, GroupIndex);
        LOCKSTEP_FIELD(visitor, PvpBattlePoint);
        LOCKSTEP_FIELD(visitor, Elapsed);
        LOCKSTEP_FIELD(visitor, Timeout);
    }
};

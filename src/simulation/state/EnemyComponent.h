/*
 * Holds the state of one enemy on a lane: health, movement, timers, rewards and its last attacker.
 * Rules change these fields in place; clearing a lane, for instance, selects by PlayerIndex, skips
 * Dead enemies and uses IsBoss to decide which counters to lower.
 */
#pragma once

#include "simulation/SimulationTypes.h"

#include <array>

enum class EnemyState : uint8_t { None = 0, Spawning = 1, Moving = 2, Stunned = 3, Dead = 4 };
enum class EnemyMovementType : uint8_t { Waypoint = 0, DirectToGoal = 1, DirectFromEndOffset = 2 };

/// An enemy, bounty or shaman; PlayerIndex is the zero-based slot or lane whose path it walks.
struct EnemyComponent {
    static constexpr int32_t Kind = 5;

    int32_t EnemyIndex = 0;
    int32_t PlayerIndex = 0;
    Fixed MaxHp;
    Fixed CurrentHp;
    Fixed MoveSpeed;
    int32_t CurrentWaypoint = 0;
    // An EnemyState stored as its byte, so comparisons need a cast; the default 0 is None, not
    // Spawning.
    uint8_t State = 0;
    Fixed SpawnTimer;
    Fixed StunTimer;
    Fixed SlowRate;
    Fixed SlowTimer;
    int32_t Gold = 0;
    int32_t MagicStone = 0;
    int32_t Damage = 0;
    // An EnemyMovementType as a byte; the default 0 is Waypoint.
    uint8_t MovementType = 0;
    int32_t SpawnFrame = 0;
    EntityHandle LastAttacker;
    // Must not change while the enemy lives, or the boss counters would be raised and lowered
    // unevenly.
    Bool32 IsBoss;

    void Visit(Lockstep::FieldVisitor& visitor)
    {
        LOCKSTEP_FIELD(visitor, EnemyIndex);
        LOCKSTEP_FIELD(visitor, PlayerIndex);
        LOCKSTEP_FIELD(visitor, MaxHp);
        LOCKSTEP_FIELD(visitor, CurrentHp);
        LOCKSTEP_FIELD(visitor, MoveSpeed);
        LOCKSTEP_FIELD(visitor, CurrentWaypoint);
        LOCKSTEP_FIELD(visitor, State);
        LOCKSTEP_FIELD(visitor, SpawnTimer);
        LOCKSTEP_FIELD(visitor, StunTimer);
        LOCKSTEP_FIELD(visitor, SlowRate);
        LOCKSTEP_FIELD(visitor, SlowTimer);
        LOCKSTEP_FIELD(visitor, Gold);
        LOCKSTEP_FIELD(visitor, MagicStone);
        LOCKSTEP_FIELD(visitor, Damage);
        LOCKSTEP_FIELD(visitor, MovementType);
        LOCKSTEP_FIELD(visitor, SpawnFrame);
        LOCKSTEP_FIELD(visitor, LastAttacker);
        LOCKSTEP_FIELD(visitor, IsBoss);
    }
};

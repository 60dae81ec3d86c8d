/*
 * Names the enemy skills by id and holds one enemy's skill state: its four values, timers, flags
 * and targets. The component has a single SkillIndex, so it describes one skill at a time.
 */
#pragma once

#include "simulation/SimulationTypes.h"

#include <array>

/// Enemy skill ids.
struct EnemySkillIndex {
    static constexpr int32_t FinalAttack = 110001;
    static constexpr int32_t HeroErase = 110002;
    static constexpr int32_t HeroMutate = 110003;
    static constexpr int32_t SpellMutate = 110004;
    static constexpr int32_t Blink = 110005;
    static constexpr int32_t HeroBomb = 110006;
};

/// The skill an enemy carries.
struct EnemySkillComponent {
    static constexpr int32_t Kind = 6;

    // The default 0 matches none of the ids in EnemySkillIndex.
    int32_t SkillIndex = 0;
    std::array<Fixed, 4> Values {};
    Fixed CooldownTimer;
    Bool32 IsChanneling;
    Fixed HoldDistanceSqr;
    Fixed DamageDelay;
    Bool32 HasPendingDamage;
    Fixed PendingDamageTimer;
    Bool32 HasCastOnce;
    int32_t TargetCellCount = 0;
    // Room for eight entries, all 0 at first, so a 0 here does not by itself show that a cell was
    // chosen.
    std::array<int32_t, 8> TargetCells {};
    EntityHandle BombTargetHero;

    // Both arrays are passed whole, including entries that are not in use.
    void Visit(Lockstep::FieldVisitor& visitor)
    {
        LOCKSTEP_FIELD(visitor, SkillIndex);
        LOCKSTEP_FIELD(visitor, Values);
        LOCKSTEP_FIELD(visitor, CooldownTimer);
        LOCKSTEP_FIELD(visitor, IsChanneling);
        LOCKSTEP_FIELD(visitor, HoldDistanceSqr);
        LOCKSTEP_FIELD(visitor, DamageDelay);
        LOCKSTEP_FIELD(visitor, HasPendingDamage);
        LOCKSTEP_FIELD(visitor, PendingDamageTimer);
        LOCKSTEP_FIELD(visitor, HasCastOnce);
        LOCKSTEP_FIELD(visitor, TargetCellCount);
        LOCKSTEP_FIELD(visitor, TargetCells);
        LOCKSTEP_FIELD(visitor, BombTargetHero);
    }
};

/*
 * Carries one piece of an idle board in a single flat layout that has room for unlocks, spells and
 * heroes alike.
 */
#pragma once

#include "simulation/SimulationTypes.h"

/// Restores one piece of the idle board.
class IdleBoardRestoreCommand final : public Lockstep::CommandOf<IdleBoardRestoreCommand, 57> {
public:
    static constexpr const char* CommandName = "IdleBoardRestoreCommand";

    // All nineteen fields travel whatever Kind holds, so a field that does not matter for a kind
    // still takes its place on the stream.
    uint8_t Kind = 0;
    int64_t UnlockMask = 0;
    uint8_t UnlockRound = 0;
    int32_t SpellIndex = 0;
    int32_t SkillIndex = 0;
    int32_t Count = 0;
    int32_t LockedCount = 0;
    // Differs from Cooldown below by one capital letter. This one stands among the spell fields,
    // the other among the hero fields, and mixing them up still compiles because both are Fixed.
    Fixed CoolDown;
    uint8_t Grade = 0;
    uint8_t Element = 0;
    int32_t HeroIndex = 0;
    Fixed Cooldown;
    Fixed AttackSpeedRate;
    Fixed AttackRange;
    FixedVector2 Position;
    int32_t KillCount = 0;
    int32_t WaveGrowthStack = 0;
    int32_t BonusSpellIndex = 0;
    int32_t BonusSpellAmount = 0;

    void Serialize(Lockstep::BitStream& stream) override
    {
        stream.Serialize(Kind);
        stream.Serialize(UnlockMask);
        stream.Serialize(UnlockRound);
        stream.Serialize(SpellIndex);
        stream.Serialize(SkillIndex);
        stream.Serialize(Count);
        stream.Serialize(LockedCount);
        stream.Serialize(CoolDown);
        stream.Serialize(Grade);
        stream.Serialize(Element);
        stream.Serialize(HeroIndex);
        stream.Serialize(Cooldown);
        stream.Serialize(AttackSpeedRate);
        stream.Serialize(AttackRange);
        stream.Serialize(Position);
        stream.Serialize(KillCount);
        stream.Serialize(WaveGrowthStack);
        stream.Serialize(BonusSpellIndex);
        stream.Serialize(BonusSpellAmount);
    }
};

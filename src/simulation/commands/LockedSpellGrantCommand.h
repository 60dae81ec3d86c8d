/*
 * Streams a grant of spells by a hero: the spell with its skill, cooldown, grade and element, then
 * the amount, the magic stone price and a request id.
 */
#pragma once

#include "simulation/SimulationTypes.h"

/// A hero grants locked spells; PlayerIndex is one-based.
class LockedSpellGrantCommand final : public Lockstep::CommandOf<LockedSpellGrantCommand, 48> {
public:
    static constexpr const char* CommandName = "LockedSpellGrantCommand";

    EntityHandle HeroEntity;
    int32_t SpellIndex = 0;
    int32_t SkillIndex = 0;
    // One-based, so the default 0 names no player.
    int32_t PlayerIndex = 0;
    Fixed CoolDown;
    uint8_t Grade = 0;
    uint8_t Element = 0;
    int32_t Amount = 0;
    // Wider than the neighbouring counts: the price is int64_t, like the newMagicStone total in
    // PlayerMagicStoneChanged.
    int64_t MagicStoneCost = 0;
    int32_t RequestId = 0;

    void Serialize(Lockstep::BitStream& stream) override
    {
        stream.Serialize(HeroEntity);
        stream.Serialize(SpellIndex);
        stream.Serialize(SkillIndex);
        stream.Serialize(PlayerIndex);
        stream.Serialize(CoolDown);
        stream.Serialize(Grade);
        stream.Serialize(Element);
        stream.Serialize(Amount);
        stream.Serialize(MagicStoneCost);
        stream.Serialize(RequestId);
    }
};

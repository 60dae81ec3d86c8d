/*
 * Restricts a player to one element for a time and carries the damage bonus that comes with it.
 */
#pragma once

#include "simulation/SimulationTypes.h"

/// Locks the slot's spells to one element; PlayerIndex is one-based.
class SpellElementLockCommand final : public Lockstep::CommandOf<SpellElementLockCommand, 9> {
public:
    static constexpr const char* CommandName = "SpellElementLockCommand";

    int32_t PlayerIndex = 0;
    uint8_t AllowedElement = 0;
    // The lock is sent as a length of time; SpellElementLockChangedEvent is what reports it as
    // active or not.
    Fixed Duration;
    Fixed DamageBonus;
    EntityHandle HeroEntity;

    void Serialize(Lockstep::BitStream& stream) override
    {
        stream.Serialize(PlayerIndex);
        stream.Serialize(AllowedElement);
        stream.Serialize(Duration);
        stream.Serialize(DamageBonus);
        stream.Serialize(HeroEntity);
    }
};

/*
 * Sends one rate for a player's spells as a group, since no spell index is carried.
 */
#pragma once

#include "simulation/SimulationTypes.h"

/// Spell cooldown speed-up; PlayerIndex is one-based.
class SpellCooldownBuffCommand final : public Lockstep::CommandOf<SpellCooldownBuffCommand, 17> {
public:
    static constexpr const char* CommandName = "SpellCooldownBuffCommand";

    // With one-based numbering the default 0 names no player.
    int32_t PlayerIndex = 0;
    Fixed Rate;

    void Serialize(Lockstep::BitStream& stream) override
    {
        stream.Serialize(PlayerIndex);
        stream.Serialize(Rate);
    }
};

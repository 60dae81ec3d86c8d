/*
 * Sets the cooldown of one spell of one player, where SpellCooldownBuffCommand sends a rate
 * without naming a spell.
 */
#pragma once

#include "simulation/SimulationTypes.h"

/// Sets a spell's cooldown; PlayerIndex is one-based.
class SpellCooldownSetCommand final : public Lockstep::CommandOf<SpellCooldownSetCommand, 18> {
public:
    static constexpr const char* CommandName = "SpellCooldownSetCommand";

    int32_t SpellIndex = 0;
    // One-based, so 0 means that no player was set.
    int32_t PlayerIndex = 0;
    Fixed CoolDown;

    void Serialize(Lockstep::BitStream& stream) override
    {
        stream.Serialize(SpellIndex);
        stream.Serialize(PlayerIndex);
        stream.Serialize(CoolDown);
    }
};

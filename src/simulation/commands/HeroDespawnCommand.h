/*
 * Names the hero to remove and the player it belongs to.
 */
#pragma once

#include "simulation/SimulationTypes.h"

/// Removes a hero; PlayerIndex is one-based.
class HeroDespawnCommand final : public Lockstep::CommandOf<HeroDespawnCommand, 13> {
public:
    static constexpr const char* CommandName = "HeroDespawnCommand";

    EntityHandle HeroEntity;
    // Counting starts at 1, so the default 0 names nobody; CaptainMoveCommand counts from 0.
    int32_t PlayerIndex = 0;

    void Serialize(Lockstep::BitStream& stream) override
    {
        stream.Serialize(HeroEntity);
        stream.Serialize(PlayerIndex);
    }
};

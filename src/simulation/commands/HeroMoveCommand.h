/*
 * Carries a hero's handle, a player and a position through the stream as one request to move.
 */
#pragma once

#include "simulation/SimulationTypes.h"

/// Moves a hero; PlayerIndex is zero-based.
class HeroMoveCommand final : public Lockstep::CommandOf<HeroMoveCommand, 19> {
public:
    static constexpr const char* CommandName = "HeroMoveCommand";

    EntityHandle HeroEntity;
    // Counting from zero makes the default 0 the first player, whereas in the one-based commands 0
    // names nobody.
    int32_t PlayerIndex = 0;
    FixedVector2 NewPosition;

    void Serialize(Lockstep::BitStream& stream) override
    {
        stream.Serialize(HeroEntity);
        stream.Serialize(PlayerIndex);
        stream.Serialize(NewPosition);
    }
};

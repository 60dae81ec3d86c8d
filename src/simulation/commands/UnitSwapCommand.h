/*
 * Sends two units with their players and positions so that they can change places.
 */
#pragma once

#include "simulation/SimulationTypes.h"

/// Swaps two units; player indices are zero-based.
class UnitSwapCommand final : public Lockstep::CommandOf<UnitSwapCommand, 20> {
public:
    static constexpr const char* CommandName = "UnitSwapCommand";

    EntityHandle EntityA;
    EntityHandle EntityB;
    // With zero-based numbering both defaults mean the first player.
    int32_t PlayerIndexA = 0;
    int32_t PlayerIndexB = 0;
    FixedVector2 PositionA;
    FixedVector2 PositionB;

    void Serialize(Lockstep::BitStream& stream) override
    {
        // The fields go in pairs by kind, A before B each time, which is also the argument order
        // of UnitSwappedEvent.
        stream.Serialize(EntityA);
        stream.Serialize(EntityB);
        stream.Serialize(PlayerIndexA);
        stream.Serialize(PlayerIndexB);
        stream.Serialize(PositionA);
        stream.Serialize(PositionB);
    }
};

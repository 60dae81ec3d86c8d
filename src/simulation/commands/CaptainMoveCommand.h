/*
 * Carries a captain's new position together with the player it belongs to; the default index 0
 * already means the first player.
 */
#pragma once

#include "simulation/SimulationTypes.h"

/// Moves the captain; PlayerIndex is zero-based.
class CaptainMoveCommand final : public Lockstep::CommandOf<CaptainMoveCommand, 10> {
public:
    static constexpr const char* CommandName = "CaptainMoveCommand";

    int32_t PlayerIndex = 0;
    FixedVector2 NewPosition;

    void Serialize(Lockstep::BitStream& stream) override
    {
        stream.Serialize(PlayerIndex);
        stream.Serialize(NewPosition);
    }
};

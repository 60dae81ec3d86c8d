/*
 * Applies one rate to a whole lane, so no enemy handles are sent.
 */
#pragma once

#include "simulation/SimulationTypes.h"

/// Slows a lane's enemies.
class SpeedModifierCommand final : public Lockstep::CommandOf<SpeedModifierCommand, 27> {
public:
    static constexpr const char* CommandName = "SpeedModifierCommand";

    // The default 0 is a usable index, not a mark for unset.
    int32_t LaneIndex = 0;
    Fixed Rate;

    void Serialize(Lockstep::BitStream& stream) override
    {
        stream.Serialize(LaneIndex);
        stream.Serialize(Rate);
    }
};

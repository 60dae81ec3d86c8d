/*
 * Sends a wave number with override values for health and wave time.
 */
#pragma once

#include "simulation/SimulationTypes.h"

/// Jumps to a wave.
class WaveJumpCommand final : public Lockstep::CommandOf<WaveJumpCommand, 37> {
public:
    static constexpr const char* CommandName = "WaveJumpCommand";

    int32_t TargetWave = 0;
    // Both overrides travel each time and no flag says whether they are meant, so the value itself
    // has to tell.
    Fixed HpOverride;
    Fixed WaveTimeOverride;

    void Serialize(Lockstep::BitStream& stream) override
    {
        stream.Serialize(TargetWave);
        stream.Serialize(HpOverride);
        stream.Serialize(WaveTimeOverride);
    }
};

/*
 * Carries no fields, so the command's type is the whole message.
 */
#pragma once

#include "simulation/SimulationTypes.h"

/// Sandbox: stops the wave.
class BalanceTestWaveStopCommand final : public Lockstep::CommandOf<BalanceTestWaveStopCommand, 40> {
public:
    static constexpr const char* CommandName = "BalanceTestWaveStopCommand";

    // The cast only marks the parameter as used; the stream stays untouched.
    void Serialize(Lockstep::BitStream& stream) override { (void)stream; }
};

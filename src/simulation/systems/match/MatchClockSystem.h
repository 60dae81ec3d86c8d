/*
 * Declares the system whose Update adds the frame's scaled time to MatchElapsed.
 */
#pragma once

#include "lockstep/System.h"
#include "simulation/SimulationTypes.h"

/// Advances the match's game clock.
class MatchClockSystem final : public Lockstep::System {
public:
    const char* Name() const override { return "MatchClockSystem"; }
    void Update(Frame& frame) override;
};

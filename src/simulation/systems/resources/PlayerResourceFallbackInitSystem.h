#pragma once

#include "lockstep/System.h"
#include "simulation/SimulationTypes.h"

/// Writes the start resources on the first tick whether or not players have joined.
class PlayerResourceFallbackInitSystem final : public Lockstep::System {
public:
    const char* Name() const override { return "PlayerResourceFallbackInitSystem"; }
    void Update(Frame& frame) override;
};

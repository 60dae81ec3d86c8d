#pragma once

#include "lockstep/System.h"
#include "simulation/SimulationTypes.h"

/// Writes a joining player's start resources and announces every slot's balances.
class PlayerResourceInitSystem final : public Lockstep::System {
public:
    const char* Name() const override { return "PlayerResourceInitSystem"; }
    void OnPlayerAdded(Frame& frame, int32_t player) override;
};

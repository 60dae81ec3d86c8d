#pragma once

#include "lockstep/System.h"
#include "simulation/SimulationTypes.h"

/// Grants coin or magic stone, also to a bot slot a client plays.
class GrantResourceSystem final : public Lockstep::System {
public:
    const char* Name() const override { return "GrantResourceSystem"; }
    void Update(Frame& frame) override;
};

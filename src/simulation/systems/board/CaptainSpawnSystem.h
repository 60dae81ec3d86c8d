#pragma once

#include "lockstep/System.h"
#include "simulation/SimulationTypes.h"

/// Its rules are not simulated yet: the system holds its place in the tick order.
class CaptainSpawnSystem final : public Lockstep::System {
public:
    const char* Name() const override { return "CaptainSpawnSystem"; }
};

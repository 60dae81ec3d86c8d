#pragma once

#include "lockstep/System.h"
#include "simulation/SimulationTypes.h"

/// Buys in-battle upgrade levels one at a time.
class InGameUpgradeSystem final : public Lockstep::System {
public:
    const char* Name() const override { return "InGameUpgradeSystem"; }
    void Update(Frame& frame) override;
};

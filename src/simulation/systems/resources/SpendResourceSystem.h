#pragma once

#include "lockstep/System.h"
#include "simulation/SimulationTypes.h"

/// Spends coin or magic stone on request and answers requests that carry an id.
class SpendResourceSystem final : public Lockstep::System {
public:
    const char* Name() const override { return "SpendResourceSystem"; }
    void Update(Frame& frame) override;
};

#pragma once

#include "lockstep/System.h"
#include "simulation/SimulationTypes.h"

/// Takes each slot's relic effects once and applies the start coin and extra lives.
class RelicEconomyConfigSystem final : public Lockstep::System {
public:
    const char* Name() const override { return "RelicEconomyConfigSystem"; }
    void Update(Frame& frame) override;
};

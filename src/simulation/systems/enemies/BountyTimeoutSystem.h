#pragma once

#include "lockstep/System.h"
#include "simulation/SimulationTypes.h"

/// Removes bounties whose time limit has run out; they pay nothing.
class BountyTimeoutSystem final : public Lockstep::System {
public:
    static constexpr int32_t SLOT_COUNT = 4;
    const char* Name() const override { return "BountyTimeoutSystem"; }
    void Update(Frame& frame) override;
};

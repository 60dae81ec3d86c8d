#pragma once

#include "lockstep/System.h"
#include "simulation/SimulationTypes.h"

/// Counts the slots' bounty cooldowns down, starting from the match's initial cooldown.
class BountyCooldownSystem final : public Lockstep::System {
public:
    static constexpr int32_t SLOT_COUNT = 4;
    const char* Name() const override { return "BountyCooldownSystem"; }
    void OnInit(Frame& frame) override;
    void Update(Frame& frame) override;
};

#pragma once

#include "lockstep/System.h"
#include "simulation/SimulationTypes.h"

/// Gives every lane its lives and eliminates lanes whose lives run out, ranking them from the bottom.
class PvpLaneLifeSystem final : public Lockstep::System {
public:
    static constexpr int32_t FALLBACK_LIFE = 10;

    const char* Name() const override { return "PvpLaneLifeSystem"; }
    void OnInit(Frame& frame) override;
    void Update(Frame& frame) override;
};

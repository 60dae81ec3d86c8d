#pragma once

#include "lockstep/System.h"
#include "simulation/SimulationTypes.h"

class SpeedModifierCommand;

/// Sets the slow a slot sends against a lane's enemies: its own lane, or a lane no human plays.
class SpeedModifierSystem final : public Lockstep::System {
public:
    static constexpr Fixed MaxSlowRate = Fixed::FromDecimal("0.9");
    static constexpr int32_t LANE_COUNT = 4;
    static constexpr uint8_t MODE_HUMAN = 0;

    const char* Name() const override { return "SpeedModifierSystem"; }
    void Update(Frame& frame) override;
    static void Apply(Frame& frame, int32_t sender, const SpeedModifierCommand& command);
};

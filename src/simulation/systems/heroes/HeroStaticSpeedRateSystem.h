#pragma once

#include "lockstep/System.h"
#include "simulation/SimulationTypes.h"

class HeroStaticSpeedRateCommand;

/// Sets a hero's lasting speed rate; only the hero's owner may.
class HeroStaticSpeedRateSystem final : public Lockstep::System {
public:
    const char* Name() const override { return "HeroStaticSpeedRateSystem"; }
    void Update(Frame& frame) override;
    static void Apply(Frame& frame, int32_t p, const HeroStaticSpeedRateCommand& command);
};

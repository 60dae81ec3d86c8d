#pragma once

#include "lockstep/System.h"
#include "simulation/SimulationTypes.h"

class HeroAttackRangeCommand;

/// Sets a hero's attack range as sent; only the hero's owner may.
class HeroAttackRangeSystem final : public Lockstep::System {
public:
    const char* Name() const override { return "HeroAttackRangeSystem"; }
    void Update(Frame& frame) override;
    static void Apply(Frame& frame, int32_t p, const HeroAttackRangeCommand& command);
};

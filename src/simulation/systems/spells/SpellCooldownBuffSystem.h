#pragma once

#include "lockstep/System.h"
#include "simulation/SimulationTypes.h"

class SpellCooldownBuffCommand;

/// Sets the fraction by which a slot's cast intervals are shortened; the last command wins.
class SpellCooldownBuffSystem final : public Lockstep::System {
public:
    /// 0.7, the decimal parsed to the nearest raw value.
    static constexpr Fixed MaxBuffRate = Fixed::FromDecimal("0.7");
    static constexpr int32_t LANE_COUNT = 4;

    const char* Name() const override { return "SpellCooldownBuffSystem"; }
    void Update(Frame& frame) override;
    static void Apply(Frame& frame, int32_t p, const SpellCooldownBuffCommand& command);
};

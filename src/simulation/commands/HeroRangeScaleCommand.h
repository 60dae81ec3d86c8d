/*
 * Sends one hero's handle together with the multiplier for its range.
 */
#pragma once

#include "simulation/SimulationTypes.h"

/// Scales a hero's range.
class HeroRangeScaleCommand final : public Lockstep::CommandOf<HeroRangeScaleCommand, 14> {
public:
    static constexpr const char* CommandName = "HeroRangeScaleCommand";

    EntityHandle HeroEntity;
    // Has no initialiser here, so an unset multiplier is whatever Fixed's default constructor
    // leaves.
    Fixed RangeMultiplier;

    void Serialize(Lockstep::BitStream& stream) override
    {
        stream.Serialize(HeroEntity);
        stream.Serialize(RangeMultiplier);
    }
};

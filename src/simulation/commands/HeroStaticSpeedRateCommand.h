/*
 * Pairs a hero's handle with one Fixed rate and streams the two.
 */
#pragma once

#include "simulation/SimulationTypes.h"

/// Sets a hero's static speed rate.
class HeroStaticSpeedRateCommand final : public Lockstep::CommandOf<HeroStaticSpeedRateCommand, 50> {
public:
    static constexpr const char* CommandName = "HeroStaticSpeedRateCommand";

    EntityHandle HeroEntity;
    Fixed StaticSpeedRate;

    void Serialize(Lockstep::BitStream& stream) override
    {
        // The handle goes first; swapping the two calls changes the layout that a reader of this
        // command expects.
        stream.Serialize(HeroEntity);
        stream.Serialize(StaticSpeedRate);
    }
};

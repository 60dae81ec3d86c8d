/*
 * Carries two separate speed rates for one hero, so the stacking and the non-stacking part arrive
 * together.
 */
#pragma once

#include "simulation/SimulationTypes.h"

/// Attack-speed buffs on a hero.
class HeroCooldownBuffCommand final : public Lockstep::CommandOf<HeroCooldownBuffCommand, 16> {
public:
    static constexpr const char* CommandName = "HeroCooldownBuffCommand";

    EntityHandle HeroEntity;
    Fixed StackSpeedRate;
    Fixed NonStackSpeedRate;

    void Serialize(Lockstep::BitStream& stream) override
    {
        stream.Serialize(HeroEntity);
        stream.Serialize(StackSpeedRate);
        stream.Serialize(NonStackSpeedRate);
    }
};

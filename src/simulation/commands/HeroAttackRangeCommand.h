/*
 * Pairs a hero's entity handle with a fixed-point range value to be set on it.
 */
#pragma once

#include "simulation/SimulationTypes.h"

/// Sets a hero's range.
class HeroAttackRangeCommand final : public Lockstep::CommandOf<HeroAttackRangeCommand, 51> {
public:
    static constexpr const char* CommandName = "HeroAttackRangeCommand";

    EntityHandle HeroEntity;
    Fixed AttackRange;

    void Serialize(Lockstep::BitStream& stream) override
    {
        stream.Serialize(HeroEntity);
        stream.Serialize(AttackRange);
    }
};

/*
 * Tells one hero which rule to pick its targets by.
 */
#pragma once

#include "simulation/SimulationTypes.h"

/// Chooses whom a hero attacks: 0 oldest, 1 highest health.
class HeroTargetModeCommand final : public Lockstep::CommandOf<HeroTargetModeCommand, 15> {
public:
    static constexpr const char* CommandName = "HeroTargetModeCommand";

    EntityHandle HeroEntity;
    // The default 0 is a real choice, the oldest enemy, so an unset mode cannot be told from that
    // one.
    int32_t TargetMode = 0;

    void Serialize(Lockstep::BitStream& stream) override
    {
        stream.Serialize(HeroEntity);
        stream.Serialize(TargetMode);
    }
};

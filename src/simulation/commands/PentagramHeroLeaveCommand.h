/*
 * Names by its handle one hero that is to leave, where PentagramHeroLeaveAllCommand sends a count
 * instead.
 */
#pragma once

#include "simulation/SimulationTypes.h"

/// A hero leaves the pentagram.
class PentagramHeroLeaveCommand final : public Lockstep::CommandOf<PentagramHeroLeaveCommand, 53> {
public:
    static constexpr const char* CommandName = "PentagramHeroLeaveCommand";

    EntityHandle HeroEntity;

    void Serialize(Lockstep::BitStream& stream) override { stream.Serialize(HeroEntity); }
};

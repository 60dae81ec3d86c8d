/*
 * Names by its handle the one hero that is to enter the pentagram; PentagramHeroLeaveCommand has
 * the same layout.
 */
#pragma once

#include "simulation/SimulationTypes.h"

/// A hero enters the pentagram.
class PentagramHeroEnterCommand final : public Lockstep::CommandOf<PentagramHeroEnterCommand, 52> {
public:
    static constexpr const char* CommandName = "PentagramHeroEnterCommand";

    EntityHandle HeroEntity;

    void Serialize(Lockstep::BitStream& stream) override { stream.Serialize(HeroEntity); }
};

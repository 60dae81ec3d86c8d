/*
 * Asks heroes to leave the pentagram by number, without naming them.
 */
#pragma once

#include "simulation/SimulationTypes.h"

/// Heroes leave the pentagram.
class PentagramHeroLeaveAllCommand final : public Lockstep::CommandOf<PentagramHeroLeaveAllCommand, 54> {
public:
    static constexpr const char* CommandName = "PentagramHeroLeaveAllCommand";

    // The default is 0, so a sender has to set it.
    int32_t MaxCount = 0;

    void Serialize(Lockstep::BitStream& stream) override { stream.Serialize(MaxCount); }
};

/*
 * Carries a resource grant as two 64-bit amounts, with a kind byte and a lane.
 */
#pragma once

#include "simulation/SimulationTypes.h"

/// Grants coin (kind 0) or magic stone.
class GrantResourceCommand final : public Lockstep::CommandOf<GrantResourceCommand, 31> {
public:
    static constexpr const char* CommandName = "GrantResourceCommand";

    uint8_t ResourceKind = 0;
    int64_t Amount = 0;
    int64_t AmountBp = 0;
    // The default -1 names no particular lane, while 0 would be a real index.
    int32_t ActorLane = -1;

    void Serialize(Lockstep::BitStream& stream) override
    {
        stream.Serialize(ResourceKind);
        stream.Serialize(Amount);
        stream.Serialize(AmountBp);
        stream.Serialize(ActorLane);
    }
};

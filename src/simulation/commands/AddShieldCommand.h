#pragma once

#include "simulation/SimulationTypes.h"

/// Adds shield: in co-op to the shared lives, in a duel to the lane of the spell that raised it. A client that plays
/// a bot's lane besides its own names that lane in `ActorLane` (-1: the sender's own).
class AddShieldCommand final : public Lockstep::CommandOf<AddShieldCommand, 36> {
public:
    static constexpr const char* CommandName = "AddShieldCommand";

    int32_t Amount = 0;
    int32_t ActorLane = -1;

    void Serialize(Lockstep::BitStream& stream) override
    {
        stream.Serialize(Amount);
        stream.Serialize(ActorLane);
    }
};

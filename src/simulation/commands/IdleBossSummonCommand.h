/*
 * Sends a bare signal with no fields, so its arrival is the whole message.
 */
#pragma once

#include "simulation/SimulationTypes.h"

/// Summons the waiting idle boss.
class IdleBossSummonCommand final : public Lockstep::CommandOf<IdleBossSummonCommand, 38> {
public:
    static constexpr const char* CommandName = "IdleBossSummonCommand";

    // The cast to void keeps compilers from warning about the unused parameter.
    void Serialize(Lockstep::BitStream& stream) override { (void)stream; }
};

/*
 * Carries one debuff as a command of its own, with the same fields in the same order as a
 * DebuffEntry of FrameBatchCommand.
 */
#pragma once

#include "simulation/SimulationTypes.h"

/// Debuffs an enemy.
class ApplyDebuffCommand final : public Lockstep::CommandOf<ApplyDebuffCommand, 28> {
public:
    static constexpr const char* CommandName = "ApplyDebuffCommand";

    EntityHandle Target;
    uint8_t DebuffType = 0;
    Fixed Duration;
    Fixed Value0;
    Fixed Value1;
    int32_t Stack = 0;
    int32_t MaxStack = 0;

    void Serialize(Lockstep::BitStream& stream) override
    {
        // Reading and writing share this sequence, so moving a line changes the layout for both.
        stream.Serialize(Target);
        stream.Serialize(DebuffType);
        stream.Serialize(Duration);
        stream.Serialize(Value0);
        stream.Serialize(Value1);
        stream.Serialize(Stack);
        stream.Serialize(MaxStack);
    }
};

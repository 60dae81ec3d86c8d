#pragma once

#include "simulation/SimulationTypes.h"

/// Hands a slot to a human, a bot or nobody.
class SwitchSlotControlCommand final : public Lockstep::CommandOf<SwitchSlotControlCommand, 32> {
public:
    static constexpr const char* CommandName = "SwitchSlotControlCommand";

    int32_t SlotIndex = 0;
    uint8_t TargetMode = 0;
    uint8_t DelaySeconds = 0;

    void Serialize(Lockstep::BitStream& stream) override
    {
        stream.Serialize(SlotIndex);
        stream.Serialize(TargetMode);
        stream.Serialize(DelaySeconds);
    }
};

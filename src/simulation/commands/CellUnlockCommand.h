/*
 * Carries one unlock attempt, including its price and its chance of success.
 */
#pragma once

#include "simulation/SimulationTypes.h"

/// Tries to unlock a map cell.
class CellUnlockCommand final : public Lockstep::CommandOf<CellUnlockCommand, 56> {
public:
    static constexpr const char* CommandName = "CellUnlockCommand";

    // The default -1 is not a usable lane index, unlike 0.
    int32_t ActorLane = -1;
    uint8_t CellIndex = 0;
    int64_t MagicStoneCost = 0;
    uint8_t SuccessPercent = 0;
    // One byte wide, so numbers repeat after 255.
    uint8_t RequestId = 0;

    void Serialize(Lockstep::BitStream& stream) override
    {
        stream.Serialize(ActorLane);
        stream.Serialize(CellIndex);
        stream.Serialize(MagicStoneCost);
        stream.Serialize(SuccessPercent);
        stream.Serialize(RequestId);
    }
};

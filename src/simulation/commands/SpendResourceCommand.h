/*
 * Asks to take an amount of one resource from a slot.
 */
#pragma once

#include "simulation/SimulationTypes.h"

/// Spends coin (kind 0) or magic stone.
class SpendResourceCommand final : public Lockstep::CommandOf<SpendResourceCommand, 30> {
public:
    static constexpr const char* CommandName = "SpendResourceCommand";

    int32_t SlotIndex = 0;
    // An unset kind is 0 and therefore spends coin.
    uint8_t ResourceKind = 0;
    int64_t Amount = 0;
    int32_t TargetGlobalSlot = -1;
    // ResourceSpendResolved reports a request id too, next to the slot, kind and amount.
    int32_t RequestId = 0;

    void Serialize(Lockstep::BitStream& stream) override
    {
        stream.Serialize(SlotIndex);
        stream.Serialize(ResourceKind);
        stream.Serialize(Amount);
        stream.Serialize(TargetGlobalSlot);
        stream.Serialize(RequestId);
    }
};

/*
 * Streams a request to buy an upgrade: its type, the level to reach and the price with the
 * resource that pays it.
 */
#pragma once

#include "simulation/SimulationTypes.h"

/// Buys an in-battle upgrade level.
class InGameUpgradeCommand final : public Lockstep::CommandOf<InGameUpgradeCommand, 46> {
public:
    static constexpr const char* CommandName = "InGameUpgradeCommand";

    int32_t UpgradeType = 0;
    int32_t NewLevel = 0;
    uint8_t ResourceKind = 0;
    int64_t Cost = 0;
    // Starts at -1 rather than 0, so that an unset slot differs from slot 0.
    int32_t TargetGlobalSlot = -1;

    void Serialize(Lockstep::BitStream& stream) override
    {
        stream.Serialize(UpgradeType);
        stream.Serialize(NewLevel);
        stream.Serialize(ResourceKind);
        stream.Serialize(Cost);
        stream.Serialize(TargetGlobalSlot);
    }
};

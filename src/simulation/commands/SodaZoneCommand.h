/*
 * Streams a change of a hero's soda zone with its owner, price and request id.
 */
#pragma once

#include "simulation/SimulationTypes.h"

/// Sets a hero's soda zone; PlayerIndex is one-based.
class SodaZoneCommand final : public Lockstep::CommandOf<SodaZoneCommand, 49> {
public:
    static constexpr const char* CommandName = "SodaZoneCommand";

    EntityHandle HeroEntity;
    int32_t PlayerIndex = 0;
    bool IsInitial = false;
    // A byte here, while SodaZoneChangedEvent reports the type as int32_t.
    uint8_t ForcedSodaType = 0;
    int64_t MagicStoneCost = 0;
    int32_t RequestId = 0;
    // Streamed last; the event reports the self proc as a plain yes or no.
    int32_t SelfProcBp = 0;

    void Serialize(Lockstep::BitStream& stream) override
    {
        stream.Serialize(HeroEntity);
        stream.Serialize(PlayerIndex);
        stream.Serialize(IsInitial);
        stream.Serialize(ForcedSodaType);
        stream.Serialize(MagicStoneCost);
        stream.Serialize(RequestId);
        stream.Serialize(SelfProcBp);
    }
};

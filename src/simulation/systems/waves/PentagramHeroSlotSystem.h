#pragma once

#include "lockstep/System.h"
#include "simulation/SimulationTypes.h"

/// The pentagram's hero slots: three per co-op player; heroes standing there attack the current shaman.
class PentagramHeroSlotSystem final : public Lockstep::System {
public:
    static constexpr int32_t SLOTS_PER_PLAYER = 3;
    static constexpr int32_t TOTAL_SLOTS = 6;

    const char* Name() const override { return "PentagramHeroSlotSystem"; }
    void Update(Frame& frame) override;

    static void HandleEnter(Frame& frame, int32_t playerIndex, EntityHandle heroEntity);
    static void HandleLeave(Frame& frame, int32_t playerIndex, EntityHandle heroEntity);
    static void HandleLeaveAll(Frame& frame, int32_t playerIndex, int32_t maxCount);
    static void SweepInvalidEntries(Frame& frame);
};

#pragma once

#include "lockstep/System.h"
#include "simulation/SimulationTypes.h"

/// Hands slots between their human, a bot and nobody, with delayed bot takeovers. Any player may send a mode
/// command for any slot: the simulation knows no master client.
class SwitchSlotControlSystem final : public Lockstep::System {
public:
    static constexpr uint8_t MODE_HUMAN = 0;
    static constexpr uint8_t MODE_BOT = 1;
    static constexpr uint8_t MODE_ABSENT = 2;
    static constexpr int32_t SLOT_COUNT = 4;

    const char* Name() const override { return "SwitchSlotControlSystem"; }
    void Update(Frame& frame) override;

    /// Writes the mode; a slot leaving human control loses the buffs and rates it sent, a PvP lane returning to its
    /// human loses the buffs others placed on its heroes.
    static void ApplyMode(Frame& frame, int32_t slotIndex, uint8_t mode);
};

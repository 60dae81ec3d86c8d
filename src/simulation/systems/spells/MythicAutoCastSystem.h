#pragma once

#include "lockstep/System.h"
#include "simulation/SimulationTypes.h"

/// The relic's automatic cast: every interval one of the slot's mythic spells, picked at random by slot, casts at
/// the captain's target. The captain's move pause does not hold it.
class MythicAutoCastSystem final : public Lockstep::System {
public:
    static constexpr uint8_t MYTHIC_GRADE = 6;

    const char* Name() const override { return "MythicAutoCastSystem"; }
    void Update(Frame& frame) override;
    static void TryAutoCastMythic(Frame& frame, int32_t slot);
};

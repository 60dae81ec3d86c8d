#pragma once

#include "lockstep/System.h"
#include "simulation/SimulationTypes.h"

/// Records whose recorded play a PvP bot lane replays.
class PvpBotOwnerSystem final : public Lockstep::System {
public:
    static constexpr int32_t SLOT_COUNT = 4;

    const char* Name() const override { return "PvpBotOwnerSystem"; }
    void Update(Frame& frame) override;
};

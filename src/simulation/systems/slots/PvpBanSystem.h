#pragma once

#include "lockstep/System.h"
#include "simulation/SimulationTypes.h"

/// Decides the PvP hero ban: the first ban command received waits for the end of the intro, later ones are
/// ignored.
class PvpBanSystem final : public Lockstep::System {
public:
    const char* Name() const override { return "PvpBanSystem"; }
    void OnInit(Frame& frame) override;
    void Update(Frame& frame) override;

    /// Copies the pending ban into the banned heroes and announces how many entries it holds.
    static void ApplyPendingBan(Frame& frame);
};

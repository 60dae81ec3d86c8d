#pragma once

#include "lockstep/System.h"
#include "simulation/SimulationTypes.h"

class RuntimeConfig;

/// Changes the game speed on request.
class GameSpeedSystem final : public Lockstep::System {
public:
    const char* Name() const override { return "GameSpeedSystem"; }
    void Update(Frame& frame) override;

    /// The idle start rate when the match is idle and that rate is 2 or more, else 1.
    static Fixed GetStartSpeed(const RuntimeConfig& config);
    void OnInit(Frame& frame) override;
};

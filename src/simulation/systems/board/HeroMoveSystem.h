#pragma once

#include "lockstep/System.h"
#include "simulation/SimulationTypes.h"

class HeroMoveCommand;

/// Moves a hero to a cell; its attack then pauses for 0.1 s of game time.
class HeroMoveSystem final : public Lockstep::System {
public:
    const char* Name() const override { return "HeroMoveSystem"; }
    void Update(Frame& frame) override;
    static void ProcessMove(Frame& frame, int32_t p, const HeroMoveCommand& command);
};

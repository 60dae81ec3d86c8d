#pragma once

#include "lockstep/System.h"
#include "simulation/SimulationTypes.h"

class CaptainMoveCommand;

/// Moves a slot's captain; its spells then pause for 0.1 s of game time.
class CaptainMoveSystem final : public Lockstep::System {
public:
    const char* Name() const override { return "CaptainMoveSystem"; }
    void Update(Frame& frame) override;
    static void TryProcessMove(Frame& frame, int32_t p, const CaptainMoveCommand& command);
    static void ProcessMove(Frame& frame, const CaptainMoveCommand& command);
};

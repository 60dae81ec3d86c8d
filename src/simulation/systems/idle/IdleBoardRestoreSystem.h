#pragma once

#include "lockstep/System.h"
#include "simulation/SimulationTypes.h"

class IdleBoardRestoreCommand;

/// Puts a saved idle board back at the start of a match: cells, spell stacks and heroes, until the client says done.
class IdleBoardRestoreSystem final : public Lockstep::System {
public:
    static constexpr uint8_t KIND_CELLS = 1;
    static constexpr uint8_t KIND_SPELL = 2;
    static constexpr uint8_t KIND_HERO = 3;
    static constexpr uint8_t KIND_DONE = 4;

    const char* Name() const override { return "IdleBoardRestoreSystem"; }
    void Update(Frame& frame) override;
    static void Apply(Frame& frame, int32_t p, const IdleBoardRestoreCommand& command);
};

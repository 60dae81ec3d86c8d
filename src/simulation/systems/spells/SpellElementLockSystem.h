#pragma once

#include "lockstep/System.h"
#include "simulation/SimulationTypes.h"

class SpellElementLockCommand;

/// Locks a slot's spells to one element for a while, and lets the lock expire.
class SpellElementLockSystem final : public Lockstep::System {
public:
    static constexpr int32_t LOCK_SLOT_COUNT = 4;

    const char* Name() const override { return "SpellElementLockSystem"; }
    void Update(Frame& frame) override;
    static void ApplyLock(Frame& frame, const SpellElementLockCommand& command);
};

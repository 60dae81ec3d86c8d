#pragma once

#include "lockstep/System.h"
#include "simulation/SimulationTypes.h"

/// Applies stuns and slows that a slot's authority detected, and announces every debuff to the presentations.
class DebuffSyncSystem final : public Lockstep::System {
public:
    static constexpr uint8_t StunType = 6;
    static constexpr uint8_t SlowType = 7;
    static constexpr uint8_t AirborneType = 10;

    const char* Name() const override { return "DebuffSyncSystem"; }
    void Update(Frame& frame) override;
    static void ProcessDebuff(Frame& frame, int32_t sender, EntityHandle target, uint8_t debuffType, Fixed duration,
        Fixed value0, Fixed value1, int32_t stack, int32_t maxStack);
};

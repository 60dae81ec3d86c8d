/*
 * Sends one battle-point action with the lanes it concerns, its cost figures and its strength.
 */
#pragma once

#include "simulation/SimulationTypes.h"

/// A PvP battle-point action.
class PvpBattlePointCommand final : public Lockstep::CommandOf<PvpBattlePointCommand, 35> {
public:
    static constexpr const char* CommandName = "PvpBattlePointCommand";

    uint8_t ActionIdx = 0;
    int32_t TargetLane = 0;
    // Comes after TargetLane here, while PvpBattleActionAppliedEvent takes the caster first. It
    // starts at -1, so an unset caster is not lane 0.
    int32_t CasterLane = -1;
    int32_t BaseCost = 0;
    int32_t CostIncrease = 0;
    Fixed Value;

    void Serialize(Lockstep::BitStream& stream) override
    {
        stream.Serialize(ActionIdx);
        stream.Serialize(TargetLane);
        stream.Serialize(CasterLane);
        stream.Serialize(BaseCost);
        stream.Serialize(CostIncrease);
        stream.Serialize(Value);
    }
};

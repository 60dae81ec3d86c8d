/*
 * Carries an enemy index, a count and the fixed-point health and speed for sandbox dummies, passed
 * through one routine for both writing and reading.
 */
#pragma once

#include "simulation/SimulationTypes.h"

/// Sandbox dummies.
class BalanceTestDummySpawnCommand final : public Lockstep::CommandOf<BalanceTestDummySpawnCommand, 39> {
public:
    static constexpr const char* CommandName = "BalanceTestDummySpawnCommand";

    int32_t EnemyIndex = 0;
    int32_t Count = 0;
    Fixed Hp;
    Fixed MoveSpeed;

    void Serialize(Lockstep::BitStream& stream) override
    {
        stream.Serialize(EnemyIndex);
        stream.Serialize(Count);
        stream.Serialize(Hp);
        stream.Serialize(MoveSpeed);
    }
};

/*
 * Carries everything that describes one bounty summon, from its indices to health, speed, timing,
 * rewards and damage, so the values travel with the command.
 */
#pragma once

#include "simulation/SimulationTypes.h"

/// Summons a bounty; PlayerIndex is zero-based.
class BountySpawnCommand final : public Lockstep::CommandOf<BountySpawnCommand, 21> {
public:
    static constexpr const char* CommandName = "BountySpawnCommand";

    int32_t BountyIdx = 0;
    int32_t EnemyIndex = 0;
    int32_t PlayerIndex = 0;
    int32_t GroupIndex = 0;
    Fixed EnemyHealth;
    Fixed EnemySpeed;
    Fixed Timeout;
    Fixed CoolTime;
    // Two reward slots, each a currency type with its amount. Both are sent even when one keeps
    // its zero defaults.
    int32_t RewardCurrencyType0 = 0;
    int32_t RewardCurrencyAmount0 = 0;
    int32_t RewardCurrencyType1 = 0;
    int32_t RewardCurrencyAmount1 = 0;
    int32_t Damage = 0;

    void Serialize(Lockstep::BitStream& stream) override
    {
        // The order matches the declarations, and both sides depend on it.
        stream.Serialize(BountyIdx);
        stream.Serialize(EnemyIndex);
        stream.Serialize(PlayerIndex);
        stream.Serialize(GroupIndex);
        stream.Serialize(EnemyHealth);
        stream.Serialize(EnemySpeed);
        stream.Serialize(Timeout);
        stream.Serialize(CoolTime);
        stream.Serialize(RewardCurrencyType0);
        stream.Serialize(RewardCurrencyAmount0);
        stream.Serialize(RewardCurrencyType1);
        stream.Serialize(RewardCurrencyAmount1);
        stream.Serialize(Damage);
    }
};

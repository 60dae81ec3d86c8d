/*
 * Sends the relic effects of one slot as a flat set of economy and combat values, all fourteen in
 * one message.
 */
#pragma once

#include "simulation/SimulationTypes.h"

/// A slot's relic effects.
class RelicEconomyConfigCommand final : public Lockstep::CommandOf<RelicEconomyConfigCommand, 47> {
public:
    static constexpr const char* CommandName = "RelicEconomyConfigCommand";

    int64_t StartCoin = 0;
    // The amounts and the Bp values are int64_t, while rates, chances, the range and the interval
    // are Fixed. The two scales are not interchangeable, so a value moved from one kind of field
    // to the other needs converting.
    int64_t WaveCoinBonusBp = 0;
    int64_t WaveCoinInterestBp = 0;
    int64_t WaveLuckyStoneBp = 0;
    Fixed SlowRate;
    Fixed CommanderRange;
    int64_t KillCoinBonusBp = 0;
    Fixed CriticalCoinChance;
    int64_t CriticalCoinAmount = 0;
    int64_t CoopExtraLifeBp = 0;
    Fixed EvasionChance;
    Fixed StoneAutoCastInterval;
    Fixed CoinScaledAttackRate;
    // Declared and streamed last, although it says whom the rest is for; -1 marks it as unset.
    int32_t ActorLane = -1;

    void Serialize(Lockstep::BitStream& stream) override
    {
        stream.Serialize(StartCoin);
        stream.Serialize(WaveCoinBonusBp);
        stream.Serialize(WaveCoinInterestBp);
        stream.Serialize(WaveLuckyStoneBp);
        stream.Serialize(SlowRate);
        stream.Serialize(CommanderRange);
        stream.Serialize(KillCoinBonusBp);
        stream.Serialize(CriticalCoinChance);
        stream.Serialize(CriticalCoinAmount);
        stream.Serialize(CoopExtraLifeBp);
        stream.Serialize(EvasionChance);
        stream.Serialize(StoneAutoCastInterval);
        stream.Serialize(CoinScaledAttackRate);
        stream.Serialize(ActorLane);
    }
};

/*
 * Sends the sale of a number of copies of one spell with the prices in both currencies.
 */
#pragma once

#include "simulation/SimulationTypes.h"

/// Sells copies of a spell; PlayerIndex is one-based.
class SpellSellCommand final : public Lockstep::CommandOf<SpellSellCommand, 8> {
public:
    static constexpr const char* CommandName = "SpellSellCommand";

    int32_t SpellIndex = 0;
    int32_t PlayerIndex = 0;
    int32_t Count = 0;
    // The two prices are separate fields, so one sale can pay out coin, magic stone or both.
    int64_t CoinPrice = 0;
    int64_t MagicStonePrice = 0;

    void Serialize(Lockstep::BitStream& stream) override
    {
        stream.Serialize(SpellIndex);
        stream.Serialize(PlayerIndex);
        stream.Serialize(Count);
        stream.Serialize(CoinPrice);
        stream.Serialize(MagicStonePrice);
    }
};

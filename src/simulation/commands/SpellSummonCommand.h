/*
 * Sends a spell whose roll is already made, along with how it was obtained and paid for.
 * SpellGambleCommand differs in that its roll happens when the command arrives.
 */
#pragma once

#include "simulation/SimulationTypes.h"

/// Summons a spell the sender rolled; PlayerIndex is one-based.
class SpellSummonCommand final : public Lockstep::CommandOf<SpellSummonCommand, 6> {
public:
    static constexpr const char* CommandName = "SpellSummonCommand";

    int32_t SpellIndex = 0;
    int32_t SkillIndex = 0;
    int32_t PlayerIndex = 0;
    Fixed CoolDown;
    uint8_t Grade = 0;
    uint8_t Element = 0;
    uint8_t Source = 0;
    // This and UseAuthoritativeSummonCost are yes or no values held as bytes.
    uint8_t ShareToPartner = 0;
    uint8_t UseAuthoritativeSummonCost = 0;
    // Has to be read together with CostKind, which names the currency.
    int64_t Cost = 0;
    uint8_t CostKind = 0;
    int32_t RequestId = 0;

    void Serialize(Lockstep::BitStream& stream) override
    {
        stream.Serialize(SpellIndex);
        stream.Serialize(SkillIndex);
        stream.Serialize(PlayerIndex);
        stream.Serialize(CoolDown);
        stream.Serialize(Grade);
        stream.Serialize(Element);
        stream.Serialize(Source);
        stream.Serialize(ShareToPartner);
        stream.Serialize(UseAuthoritativeSummonCost);
        stream.Serialize(Cost);
        stream.Serialize(CostKind);
        stream.Serialize(RequestId);
    }
};

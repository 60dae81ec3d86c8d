#pragma once

#include "simulation/SimulationTypes.h"

#include <vector>

/// A gamble of the battle menu: pays Cost in CostKind for a SuccessPercent chance at one of the candidate spells of
/// Grade. The simulation rolls it, the spell and the refund of a failure from the match's stream when the command
/// arrives, so that every game of the match draws alike. PlayerIndex is one-based.
class SpellGambleCommand final : public Lockstep::CommandOf<SpellGambleCommand, 58> {
public:
    static constexpr const char* CommandName = "SpellGambleCommand";

    static constexpr int32_t MAX_CANDIDATE_COUNT = 32;
    /// A spell the gamble can win, with the cooldown it takes on the sender's board.
    struct Candidate {
        int32_t SpellIndex = 0;
        int32_t SkillIndex = 0;
        uint8_t Element = 0;
        Fixed CoolDown;
    };
    int32_t PlayerIndex = 0;
    uint8_t Grade = 0;
    int64_t Cost = 0;
    uint8_t CostKind = 0;
    int32_t RequestId = 0;
    /// Succeeds on the rolls 0 to 99 below it.
    Fixed SuccessPercent;
    /// The chance, 0 to 1, that a failure is paid back.
    Fixed RefundChance;
    /// The chance, 0 to 1, that a won spell is also given to the co-op partner.
    Fixed ShareChance;
    int32_t CandidateCount = 0;
    std::vector<Candidate> Candidates;

    void Serialize(Lockstep::BitStream& stream) override
    {
        stream.Serialize(PlayerIndex);
        stream.Serialize(Grade);
        stream.Serialize(Cost);
        stream.Serialize(CostKind);
        stream.Serialize(RequestId);
        stream.Serialize(SuccessPercent);
        stream.Serialize(RefundChance);
        stream.Serialize(ShareChance);
        stream.SerializeList(CandidateCount, Candidates, MAX_CANDIDATE_COUNT, [&](Candidate& candidate) {
            stream.Serialize(candidate.SpellIndex);
            stream.Serialize(candidate.SkillIndex);
            stream.Serialize(candidate.Element);
            stream.Serialize(candidate.CoolDown);
        });
    }
};

/*
 * Sends a merge with its outcome already chosen: the source spell and everything needed to place
 * the result.
 */
#pragma once

#include "simulation/SimulationTypes.h"

/// Merges three copies into the rolled result; PlayerIndex is one-based.
class SpellMergeCommand final : public Lockstep::CommandOf<SpellMergeCommand, 7> {
public:
    static constexpr const char* CommandName = "SpellMergeCommand";

    // The number of copies used is not part of the message; three is a rule of the merge itself.
    int32_t SourceSpellIndex = 0;
    int32_t ResultSpellIndex = 0;
    int32_t ResultSkillIndex = 0;
    int32_t PlayerIndex = 0;
    // This and the other Result fields describe the new spell, not the source.
    Fixed ResultCoolDown;
    uint8_t ResultGrade = 0;
    uint8_t ResultElement = 0;

    void Serialize(Lockstep::BitStream& stream) override
    {
        stream.Serialize(SourceSpellIndex);
        stream.Serialize(ResultSpellIndex);
        stream.Serialize(ResultSkillIndex);
        stream.Serialize(PlayerIndex);
        stream.Serialize(ResultCoolDown);
        stream.Serialize(ResultGrade);
        stream.Serialize(ResultElement);
    }
};

/*
 * Sends an enemy's handle, a count and a fixed block of eight skill indices.
 */
#pragma once

#include "simulation/SimulationTypes.h"

#include <array>

/// Gives an enemy skills.
class InjectEnemySkillsCommand final : public Lockstep::CommandOf<InjectEnemySkillsCommand, 45> {
public:
    static constexpr const char* CommandName = "InjectEnemySkillsCommand";

    static constexpr int32_t MaxSkills = 8;
    EntityHandle Target;
    int32_t Count = 0;
    std::array<int32_t, MaxSkills> SkillIndices {};

    void Serialize(Lockstep::BitStream& stream) override
    {
        stream.Serialize(Target);
        stream.Serialize(Count);
        // The loop ignores Count: with a Count of 2 all eight entries still travel, the six
        // unfilled ones as 0, so the length does not vary.
        for (auto& skill : SkillIndices)
            stream.Serialize(skill);
    }
};

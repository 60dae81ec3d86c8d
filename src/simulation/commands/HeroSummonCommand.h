#pragma once

#include "simulation/SimulationTypes.h"

#include <vector>

/// Summons a hero from material spells; PlayerIndex is one-based.
class HeroSummonCommand final : public Lockstep::CommandOf<HeroSummonCommand, 11> {
public:
    static constexpr const char* CommandName = "HeroSummonCommand";

    static constexpr int32_t MAX_MATERIAL_COUNT = 64;
    struct Material {
        int32_t SpellIndex = 0;
        int32_t Count = 0;
    };
    int32_t HeroIndex = 0;
    int32_t PlayerIndex = 0;
    int32_t DefaultSkillIndex = 0;
    Fixed Cooldown;
    Fixed AttackSpeedRate;
    Fixed AttackRange;
    int32_t MaterialCount = 0;
    std::vector<Material> Materials;

    void Serialize(Lockstep::BitStream& stream) override
    {
        stream.Serialize(HeroIndex);
        stream.Serialize(PlayerIndex);
        stream.Serialize(DefaultSkillIndex);
        stream.Serialize(Cooldown);
        stream.Serialize(AttackSpeedRate);
        stream.Serialize(AttackRange);
        stream.SerializeCount(MaterialCount, MAX_MATERIAL_COUNT);
        if (stream.IsReading())
            Materials.resize(size_t(MaterialCount));
        for (int32_t i = 0; i < MaterialCount; ++i) {
            stream.Serialize(Materials[size_t(i)].SpellIndex);
            stream.Serialize(Materials[size_t(i)].Count);
        }
    }
};

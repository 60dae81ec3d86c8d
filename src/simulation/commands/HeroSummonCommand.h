/*
 * Streams a request to summon a hero: which hero, for whom, its starting combat values, then the
 * list of spells it is made from.
 */
#pragma once

#include "simulation/SimulationTypes.h"

#include <vector>

/// Summons a hero from material spells; PlayerIndex is one-based.
class HeroSummonCommand final : public Lockstep::CommandOf<HeroSummonCommand, 11> {
public:
    static constexpr const char* CommandName = "HeroSummonCommand";

    static constexpr int32_t MAX_MATERIAL_COUNT = 64;
    // Holds one spell and its number of copies, so three copies of spell 5 fit in a single entry
    // of 5 and 3.
    struct Material {
        int32_t SpellIndex = 0;
        int32_t Count = 0;
    };
    int32_t HeroIndex = 0;
    // The default 0 names no player, because numbering starts at 1.
    int32_t PlayerIndex = 0;
    int32_t DefaultSkillIndex = 0;
    Fixed Cooldown;
    Fixed AttackSpeedRate;
    Fixed AttackRange;
    // Held beside the vector because SerializeList takes the count and the list as separate
    // arguments.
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
        stream.SerializeList(MaterialCount, Materials, MAX_MATERIAL_COUNT, [&](Material& material) {
            stream.Serialize(material.SpellIndex);
            stream.Serialize(material.Count);
        });
    }
};
